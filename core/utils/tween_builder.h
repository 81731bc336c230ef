#pragma once
// A small fluent builder over the tween player: collects how to read a value, how to write it,
// where it ends and how long it takes, then builds the value tween. Every step returns a
// changed copy and leaves its argument as it was, so a half-built record can be finished in
// several ways. Nothing is validated: the player's own behaviour applies to what it is given.
// Battlefield fades, the deck widget's flying cards and the battle-pass onboarding use it.

#include "platform/math/vector3.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tweener.h"

namespace ORV::Project {

class TweenBuilder {
public:
    template <class T>
    struct TweenWrapper {
        Platform::Tween::Getter<T> getter;
        Platform::Tween::Setter<T> setter;
        float duration = 0.0F;
        T end{};

        TweenWrapper Clone() const { return *this; }
    };

    template <class T>
    static TweenWrapper<T> Create() {
        return {};
    }
    template <class T>
    static TweenWrapper<T> Getter(TweenWrapper<T> tweenWrapper, Platform::Tween::Getter<T> getter) {
        tweenWrapper.getter = std::move(getter);
        return tweenWrapper;
    }
    template <class T>
    static TweenWrapper<T> Setter(TweenWrapper<T> tweenWrapper, Platform::Tween::Setter<T> setter) {
        tweenWrapper.setter = std::move(setter);
        return tweenWrapper;
    }
    template <class T>
    static TweenWrapper<T> EndValue(TweenWrapper<T> tweenWrapper, T endValue) {
        tweenWrapper.end = std::move(endValue);
        return tweenWrapper;
    }
    template <class T>
    static TweenWrapper<T> Duration(TweenWrapper<T> tweenWrapper, float duration) {
        tweenWrapper.duration = duration;
        return tweenWrapper;
    }

    // The player's value tween from the getter's value to end, with the player's defaults.
    static Platform::Tween::Tween Build(const TweenWrapper<float>& t,
                                        Platform::Tween::TweenPlayer& player = Platform::Tween::TweenPlayer::Default());
    static Platform::Tween::Tween Build(const TweenWrapper<int>& t,
                                        Platform::Tween::TweenPlayer& player = Platform::Tween::TweenPlayer::Default());
    static Platform::Tween::Tween Build(const TweenWrapper<Platform::Math::Vector3>& t,
                                        Platform::Tween::TweenPlayer& player = Platform::Tween::TweenPlayer::Default());
};

}  // namespace ORV::Project
