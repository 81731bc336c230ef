#pragma once
// A view chain's failure is logged as an exception and goes no further: a picture that fails
// must not stop the battle.

#include <exception>
#include <string>

#include "platform/log/log.h"

namespace ORV::Battle::Views {

inline void LogFailure(std::exception_ptr error, const std::string& unknown) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Platform::Log::Exception(e.what());
    } catch (...) {
        Platform::Log::Exception(unknown);
    }
}

}  // namespace ORV::Battle::Views
