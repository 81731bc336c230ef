/*
 * Turns runtime type information into readable names through the C++ ABI's demangler.
 */
#include "platform/types/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Platform {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it; a failure falls
    // back to the mangled input.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

std::string TypeName(std::type_index type) { return Demangle(type.name()); }

}  // namespace Platform
