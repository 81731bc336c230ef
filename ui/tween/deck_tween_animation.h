#pragma once
// Flies the cards of a horizontal row in from the right edge of the screen, the last child
// first, one after another, along a designer curve, on scaled game time (a paused game clock
// holds them). The row's layout group is off during the flight so that it does not move the
// cards, and on again at the end, which lays them out in their final places.

#include <string_view>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/engine/ref.h"
#include "platform/math/vector3.h"
#include "ui/tween/base_tween_animation.h"

namespace Platform::Engine {
class Transform;
}
namespace Platform::UI {
class HorizontalLayoutGroup;
}

namespace Modules::UI {

struct CardData {
    Platform::Engine::Ref<Platform::Engine::Transform> Transform;
    Platform::Math::Vector3 StartPosition;
    Platform::Math::Vector3 FinalPosition;
};

class DeckTweenAnimation final : public Platform::Engine::ComponentOf<DeckTweenAnimation, BaseTweenAnimation> {
public:
    // Designer data: the row whose children fly in; over normalised flight time, the fraction of
    // the way from the start to the final place; the flight time of one card; the delay between
    // the starts of two cards. A flight time of 0 or less puts a card in place at once.
    Platform::Engine::Ref<Platform::UI::HorizontalLayoutGroup> LayoutGroup;
    Platform::Animation::AnimationCurve Curve;
    float SingleCardDuration = 0.0f;
    float CardTimeOffset = 0.0f;

    bool IsPlaying() const override { return _isPlaying; }
    // Starts the flight, whatever the name.
    void PlaySequence(std::string_view) override { PlayAll(); }
    void PlayAll() override;
    void StopAll() override;

    const std::vector<CardData>& Cards() const { return _cards; }

protected:
    void Update() override;

private:
    std::vector<CardData> _cards;
    bool _isPlaying = false;
    double _startTime = 0.0;
};

}  // namespace Modules::UI
