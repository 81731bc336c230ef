/*
 * Checks where the persistent data path comes from: XDG_DATA_HOME first, then HOME, then a
 * relative fallback, with an explicitly set path winning over them. The variables belong to the
 * whole process and keep the last row's state afterwards.
 */
#include "platform/engine/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Platform::Engine {
namespace {

TEST(Application, PersistentDataPathDefaultsUnderTheUsersDataFolderAndCanBeSet) {
    struct Case {
        const char* Xdg;
        const char* Home;
        const char* Expected;
    };
    // An empty XDG_DATA_HOME counts as unset: the second row falls through to HOME.
    const Case cases[] = {
        {"/xdg", "/home/u", "/xdg/cardbattler"},
        {"", "/home/u", "/home/u/.local/share/cardbattler"},
        {nullptr, nullptr, "cardbattler-data"},
    };
    for (const auto& c : cases) {
        c.Xdg != nullptr ? setenv("XDG_DATA_HOME", c.Xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.Home != nullptr ? setenv("HOME", c.Home, 1) : unsetenv("HOME");
        Application::ResetForTests();
        EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path(c.Expected)) << c.Expected;
    }
    Application::SetPersistentDataPath("/data/game");
    EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path("/data/game"));
    Application::ResetForTests();
}

}  // namespace
}  // namespace Platform::Engine
