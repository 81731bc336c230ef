#pragma once
// What a reference view shows right now, for the screen dump and the inspection tool: whether it
// is visible, the alpha it is drawn with, its visual state, and the live values of its
// containers, lists, toggles and sliders. A widget that should show but does not is what a
// reviewer looks for, so hidden views are described too.

#include <string>

namespace Platform::Engine {
class GameObject;
}

namespace Modules::UI {

class ReferenceView;

// The alpha the object is drawn with: its groups' alphas multiplied up to one that ignores its
// parents.
float GroupAlpha(const Platform::Engine::GameObject& object);

// "%g" of the value, as the dump writes numbers.
std::string NumberText(float value);

// One line: "View: "name", Visible: yes, Alpha: 0.5, State: Selected, Containers: Items 3,
// Lists: Rewards 4 rows 2 cells, Toggles: Sound on, Sliders: Volume 0.5 in [0, 1]"; the widget
// parts only where the view has such widgets.
std::string LiveViewFacts(const ReferenceView& view);

}  // namespace Modules::UI
