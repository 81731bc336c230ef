/*
 * Turns a finished wrapper into a running value tween by handing its parts to the player's To,
 * through one shared template.
 */
#include "core/utils/tween_builder.h"

namespace ORV::Project {

namespace {

template <class T>
Platform::Tween::Tween BuildAny(const TweenBuilder::TweenWrapper<T>& t, Platform::Tween::TweenPlayer& player) {
    return Platform::Tween::To<T>(t.getter, t.setter, t.end, t.duration, player);
}

}  // namespace

// The template is local to this source file, so callers can build just the types that have an
// overload here.
Platform::Tween::Tween TweenBuilder::Build(const TweenWrapper<float>& t, Platform::Tween::TweenPlayer& player) {
    return BuildAny(t, player);
}

Platform::Tween::Tween TweenBuilder::Build(const TweenWrapper<int>& t, Platform::Tween::TweenPlayer& player) {
    return BuildAny(t, player);
}

Platform::Tween::Tween TweenBuilder::Build(const TweenWrapper<Platform::Math::Vector3>& t,
                                           Platform::Tween::TweenPlayer& player) {
    return BuildAny(t, player);
}

}  // namespace ORV::Project
