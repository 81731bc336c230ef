#pragma once
// An observable is a value that knows how to subscribe an observer; operators (filter, select,
// first, timers...) are free functions that build a new observable around a source.

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/reactive/disposable.h"

namespace Platform::Reactive {

template <class T>
struct Observer {
    std::function<void(const T&)> OnNext{};
    // Empty: an error is rethrown to whoever delivered the value.
    std::function<void(std::exception_ptr)> OnError{};
    std::function<void()> OnCompleted{};

    void Next(const T& value) const {
        if (OnNext) OnNext(value);
    }
    void Error(std::exception_ptr error) const {
        if (OnError) {
            OnError(error);
        } else {
            std::rethrow_exception(error);
        }
    }
    void Completed() const {
        if (OnCompleted) OnCompleted();
    }
};

template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<Disposable(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}

    Disposable Subscribe(Observer<T> observer) const {
        return _subscribe ? _subscribe(std::move(observer)) : EmptyDisposable();
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return Subscribe(Observer<T>{.OnNext = std::move(onNext)});
    }
    Disposable Subscribe(std::function<void(const T&)> onNext,
                         std::function<void(std::exception_ptr)> onError) const {
        return Subscribe(Observer<T>{.OnNext = std::move(onNext), .OnError = std::move(onError)});
    }

private:
    SubscribeFunction _subscribe;
};

}  // namespace Platform::Reactive
