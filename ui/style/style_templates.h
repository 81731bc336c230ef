#pragma once
// The template kinds of the palette's components (ImageColor, TextColor, UIPattern) and of
// the layout helpers (ContentBorderConstraint, ContentSizePadding, SafeAreaView, SwipableObject).
// Registered once at start-up, before templates load; a palette is named by the resource path
// of its fact, so the facts loaders (with the kind "Palette") must be installed on the
// template's resources.

#include "platform/ui/template_components.h"

namespace Modules::UI {

void RegisterStyleTemplates(Platform::UI::TemplateComponents& components);

}  // namespace Modules::UI
