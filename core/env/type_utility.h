#pragma once
// Short type names for logs and editor lists, and the first template argument of the template
// base a type derives from (the raw generic of a base type). Pure.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace ORV::Project::TypeUtility {

// The last piece of a full type name split at ".", "+" and "::" outside template arguments:
// "ORV::Project::Outer::Inner" gives Inner, "Modules.UI+Window" gives Window.
std::string GetName(std::string_view fullName);
// The readable full name of a runtime type.
std::string FullName(const std::type_info& type);
template <class T>
std::string GetName() {
    return GetName(FullName(typeid(T)));
}

namespace Detail {
template <template <class...> class Generic, class First, class... Rest>
First FirstArgument(const Generic<First, Rest...>*);
template <template <class...> class Generic>
void FirstArgument(const void*);
}  // namespace Detail

// The first template argument of the Generic<...> that ToCheck is or derives from; void when it
// derives from none.
template <template <class...> class Generic, class ToCheck>
using GetTypeOfRawGeneric = decltype(Detail::FirstArgument<Generic>(static_cast<const ToCheck*>(nullptr)));

}  // namespace ORV::Project::TypeUtility
