/*
 * Turns an unhandled rejection into one log entry, rethrowing the stored exception to reach its
 * message; a null pointer or another exception type adds no detail.
 */
#include "platform/promise/promise.h"

#include <string>

#include "platform/log/log.h"

namespace Platform::Promises::Internal {

void LogUnhandledRejection(const std::exception_ptr& error) {
    std::string text = "Unhandled promise rejection";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
    }
    Log::Exception(text);
}

}  // namespace Platform::Promises::Internal
