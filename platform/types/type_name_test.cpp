/*
 * Checks the readable names of types given as a template argument, a type_info or a type_index,
 * against the exact spelling the demangler produces.
 */
#include "platform/types/type_name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>

namespace Modules::UI {
struct UIController {
    // The virtual destructor makes the type polymorphic; without it, typeid on a base reference
    // would name the base.
    virtual ~UIController() = default;
};
struct MainController : UIController {};
template <class T>
struct Window {};
}  // namespace Modules::UI

namespace Platform {
namespace {

TEST(TypeName, NamesTypesReadablyWhateverFormTheTypeComesIn) {
    struct Case {
        std::string Got;
        std::string Expected;
    };
    const Modules::UI::MainController main;
    // Declared as the base but bound to a MainController, so the expected name is that of the
    // object, not of the reference.
    const Modules::UI::UIController& dynamic = main;
    const Case cases[] = {
        {TypeName<Modules::UI::UIController>(), "Modules::UI::UIController"},
        {TypeName(typeid(dynamic)), "Modules::UI::MainController"},
        {TypeName(std::type_index(typeid(Modules::UI::UIController))), "Modules::UI::UIController"},
        {TypeName<Modules::UI::Window<int>>(), "Modules::UI::Window<int>"},
        {TypeName<std::map<int, char>>(), "std::map<int, char, std::less<int>, std::allocator<std::pair<int const, char> > >"},
        {TypeName<int>(), "int"},
        {TypeName<const char*>(), "char const*"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected);
}

}  // namespace
}  // namespace Platform
