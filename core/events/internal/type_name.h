#pragma once
// Readable C++ type names for log lines ("std::bad_cast"), demangled where the ABI allows.

#include <string>
#include <typeinfo>

namespace Modules::Streams::Core::Internal {

std::string TypeName(const std::type_info& type);

}  // namespace Modules::Streams::Core::Internal
