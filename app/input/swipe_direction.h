#pragma once
// Which way a horizontal swipe went, in the swipe event.

namespace ORV::Project {

enum class SwipeDirection : int {
    FromLeftToRight = 0,
    FromRightToLeft = 1,
};

}  // namespace ORV::Project
