#pragma once
// The context of a horizontal swipe. The gesture recogniser takes it from the first object
// under the finger that carries a SwipableObject and puts it into its swipe event.

namespace ORV::Project {

enum class SwipeContext : int {
    Global = 0,
    Deck = 1,
};

}  // namespace ORV::Project
