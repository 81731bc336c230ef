#pragma once
// The tutorial dialog screen's context lives in the data layer, where the battle's director
// reaches it too.

#include "data/tutorial/tutorial_window_context.h"

namespace ORV::Project {

using TutorialWindowContext = Data::TutorialWindowContext;

}  // namespace ORV::Project
