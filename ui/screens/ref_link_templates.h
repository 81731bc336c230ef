#pragma once
// What the design tools show of a universal link before the game runs: the screen lists of the
// facts database, the screens of one list, the window templates of one screen and the template
// view the link's path reaches. RefLink's design-tool operations read through these.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "ui/binding/path_item.h"
#include "ui/binding/screen_type.h"

namespace Modules::UI {

class ReferenceView;
class ScreenInstaller;
class Window;

// One choice of a tool's dropdown: the text shown and the value picked.
struct ValueDropdownItem {
    std::string Text;
    int Value = 0;

    bool operator==(const ValueDropdownItem&) const = default;
};

namespace LinkTemplates {

// The screen list with the fact id; nullptr when the database holds none.
std::shared_ptr<ScreenInstaller> Installer(int screenInstallerId);
// Every screen list of the database in database order, as its name and fact id.
std::vector<ValueDropdownItem> ScreenInstallerIds();
// The screens of the list in list order; [Undefined] without a list.
std::vector<ScreenType> ScreenTypes(const ScreenInstaller* installer);
// The window templates of the list's first entry for the screen; none without a list or for
// Undefined.
std::vector<Platform::Engine::Ref<Window>> Windows(const ScreenInstaller* installer, ScreenType screen);
// The windows as their object names and indexes; a missing template is named "None".
std::vector<ValueDropdownItem> WindowIndexes(const std::vector<Platform::Engine::Ref<Window>>& windows);
// The window at the index; nullptr outside the list.
Window* WindowAt(const std::vector<Platform::Engine::Ref<Window>>& windows, int index);
// The window's root view carried through every hop; nullptr without a window or where a hop
// reaches nothing.
ReferenceView* View(Window* window, const std::vector<PathItem>& path);

}  // namespace LinkTemplates
}  // namespace Modules::UI
