/*
 * PlayAll records where the cards stand and switches the layout off. Update then computes each
 * position from those records and the start time, not from the previous frame, so rounding does
 * not build up. StopAll, called by Update at the end or from outside, switches the layout back on.
 */
#include "ui/tween/deck_tween_animation.h"

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/ui/horizontal_layout_group.h"
#include "ui/tween/tween_progress.h"

namespace Modules::UI {

using Platform::Engine::Time;

void DeckTweenAnimation::PlayAll() {
    _isPlaying = true;
    _startTime = Time::GameTime();
    _cards.clear();
    auto* group = LayoutGroup.Get();
    // Without a group the player still runs, with no cards, until SingleCardDuration has passed.
    if (group == nullptr) return;
    const float width = static_cast<float>(Platform::Engine::Screen::Width());
    Platform::Engine::Transform& row = group->GetTransform();
    for (std::size_t i = row.ChildCount(); i-- > 0;) {
        Platform::Engine::Transform& child = row.GetChild(i);
        const Platform::Math::Vector3 final = child.Position();
        _cards.push_back({&child, final + Platform::Math::Vector3::Right() * width, final});
    }
    group->SetEnabled(false);
}

void DeckTweenAnimation::StopAll() {
    _isPlaying = false;
    if (auto* group = LayoutGroup.Get()) group->SetEnabled(true);
}

void DeckTweenAnimation::Update() {
    if (!_isPlaying) return;
    const double now = Time::GameTime();
    const float width = static_cast<float>(Platform::Engine::Screen::Width());
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        CardData& card = _cards[i];
        auto* transform = card.Transform.Get();
        // A vanished card is skipped but keeps its index, so the others' start times stay put.
        if (transform == nullptr) continue;
        const double cardStart = _startTime + static_cast<double>(CardTimeOffset) * static_cast<double>(i);
        const float t = TweenProgress(now - cardStart, SingleCardDuration);
        const Platform::Math::Vector3 way = (card.FinalPosition - card.StartPosition).Normalized();
        transform->SetPosition(card.StartPosition + way * (width * Curve.Evaluate(t)));
    }
    // Counts one offset more than the last card needs: two cards of 1 s at 0.5 s land by 1.5 s but
    // play until after 2 s.
    const double end = _startTime + static_cast<double>(SingleCardDuration) +
                       static_cast<double>(CardTimeOffset) * static_cast<double>(_cards.size());
    if (now > end) StopAll();
}

}  // namespace Modules::UI
