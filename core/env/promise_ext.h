#pragma once
// Guards for promises that two competing outcomes may settle (a reply and a time-out, a
// connection and its failure): each settles the promise only while it is pending, so the
// loser reports nothing and throws nothing. Main thread.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/promise/promise.h"

namespace ORV::Project::PromiseExt {

inline void ResolvePending(const Platform::Promises::Promise<>& promise) {
    if (promise.IsPending()) promise.Resolve();
}
template <class T>
void ResolvePending(const Platform::Promises::Promise<T>& promise, T value) {
    if (promise.IsPending()) promise.Resolve(std::move(value));
}

template <class T>
void RejectPending(const Platform::Promises::Promise<T>& promise, std::exception_ptr exception) {
    if (promise.IsPending()) promise.Reject(std::move(exception));
}
// Rejects with a new general exception (std::runtime_error) carrying the message.
template <class T>
void RejectPending(const Platform::Promises::Promise<T>& promise, const std::string& errorMessage) {
    if (promise.IsPending()) promise.Reject(std::make_exception_ptr(std::runtime_error(errorMessage)));
}

}  // namespace ORV::Project::PromiseExt
