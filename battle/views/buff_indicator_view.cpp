/*
 * Holds the number, size and level-up state of a buff indicator, and lends indicators out from a
 * pool that owns them. During a level-up the text shows one less than the stored count until
 * OnAnimatorEvent reveals the real one. The pool grows when it runs out, and Return resets an
 * indicator's level-up state before it can be taken again.
 */
#include "battle/views/buff_indicator_view.h"

#include <algorithm>

namespace ORV::Battle::Views {

void BuffIndicatorView::Place(Platform::Math::Vector3 position, float scale) {
    Position = position;
    Scale = scale;
}

void BuffIndicatorView::Show(std::int32_t value) { Text = std::to_string(value); }

void BuffIndicatorView::UpdateContent(std::int32_t count, bool hero, const Logic::Coords& coords, bool highlight) {
    BuffCount = count;
    Show(count);
    TextColor = hero ? HeroColor : EmptyColor;
    FontSize = BuffCountSizeBase + BuffCountSizeByCount * static_cast<float>(count);
    Coords = coords;
    SpriteShown = highlight;
    LevelUpPrepare = false;
}

void BuffIndicatorView::SetPrepare(bool on) {
    if (on) {
        PrepareAnimation();
    } else {
        FinishPrepareAnimation();
    }
}

void BuffIndicatorView::PrepareAnimation() {
    if (LevelUpPrepare) return;
    LevelUpPrepare = true;
    // The count before the new unit's buff, never below none.
    Show(std::max(BuffCount - 1, 0));
}

// With a count of 3 the text stays at 2, and the pending entry lets the next animator event show
// 3.
void BuffIndicatorView::FinishPrepareAnimation() {
    Show(std::max(BuffCount - 1, 0));
    ++LevelUpPending;
}

void BuffIndicatorView::OnAnimatorEvent() {
    // An event without a pending level-up must not change the text.
    if (LevelUpPending == 0) return;
    --LevelUpPending;
    Show(BuffCount);
    FontSize = BuffCountSizeBase + BuffCountSizeByCount * static_cast<float>(BuffCount);
}

BuffIndicatorPool::BuffIndicatorPool(std::size_t reserve) {
    for (std::size_t i = 0; i < reserve; ++i) {
        _all.push_back(std::make_unique<BuffIndicatorView>());
        _free.push_back(_all.back().get());
    }
}

Grid::IBuffIndicator* BuffIndicatorPool::Take() {
    if (_free.empty()) {
        _all.push_back(std::make_unique<BuffIndicatorView>());
        _free.push_back(_all.back().get());
    }
    BuffIndicatorView* indicator = _free.back();
    _free.pop_back();
    indicator->Active = true;
    return indicator;
}

void BuffIndicatorPool::Return(Grid::IBuffIndicator* indicator) {
    for (const auto& owned : _all) {
        if (owned.get() != indicator) continue;
        // A second return of the same indicator is ignored; otherwise it would be listed twice and
        // lent to two holders at once.
        if (std::find(_free.begin(), _free.end(), owned.get()) != _free.end()) return;
        owned->Active = false;
        owned->LevelUpPrepare = false;
        owned->LevelUpPending = 0;
        _free.push_back(owned.get());
        return;
    }
}

}  // namespace ORV::Battle::Views
