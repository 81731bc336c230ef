#pragma once
// Readable C++ type names ("Modules::UI::UIController", not the mangled symbol) for log lines,
// error messages and object names. The one place in the client that demangles.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Platform {

// The demangled name of a runtime type; the raw name where the ABI can't demangle it.
std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Platform
