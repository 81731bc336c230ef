#pragma once
// The full, readable name of a type ("ORV::Project::SharedPool"), for the singletons' object
// names and log lines.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace ORV::Project::Internal {

template <class T>
std::string FullTypeName() {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

}  // namespace ORV::Project::Internal
