#pragma once
// The template kinds of the animation players a screen or HUD template uses: TweenAnimation
// (named sequences of steps), DeckTweenAnimation, Animator (its controller by resource path) and
// SkeletonGraphic (its skeleton by resource path). The animation loaders must be installed on
// the template's resources for the last two. Registered once at start-up.

#include "platform/ui/template_components.h"

namespace Modules::UI {

void RegisterTweenTemplates(Platform::UI::TemplateComponents& components);

}  // namespace Modules::UI
