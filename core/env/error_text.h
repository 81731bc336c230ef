#pragma once
// The message of a caught failure for a log line or an error of our own: what() of a standard
// exception, else `unknown`.

#include <exception>
#include <string>
#include <string_view>

namespace ORV::Project {

inline std::string ErrorText(const std::exception_ptr& error, std::string_view unknown = "unknown failure") {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return std::string(unknown);
}

}  // namespace ORV::Project
