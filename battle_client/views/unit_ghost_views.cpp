/*
 * Lends out ghosts that wrap a UnitView and keeps returned ones in a free list. Take searches that
 * list first and calls the maker only when no ghost for the card is there; Release rests the view
 * and puts the ghost back.
 */
#include "battle_client/views/unit_ghost_views.h"

#include <algorithm>

namespace ORV::Battle::Views {

class UnitGhostViews::Ghost final : public Controllers::IGhostView {
public:
    Ghost(const ServerData::Cards& card, std::shared_ptr<UnitView> view) : Card(&card), View(std::move(view)) {}
    void SetBuffCount(std::int32_t count) override { View->SetBuffCount(count); }
    void SetBuffFactor(float factor) override { View->SetBuffFactor(factor); }
    void SetMaxHp(std::int32_t hp) override { View->SetMaxHp(hp); }
    void ShowGhost() override { View->ShowGhost(); }
    void SetMergeLevel(std::int32_t level) override { View->SetMergeLevel(level); }
    void SetUniqId(std::int32_t id) override { View->SetUniqId(id); }
    void SetPosition(Platform::Math::Vector3 position) override { View->SetPosition(position); }
    void SetSortingOrder(std::int32_t order) override { View->SetSortingOrder(order); }
    float Y() const override { return View->Y(); }
    void FadeOut(float seconds) override { View->FadeOut(seconds); }

    const ServerData::Cards* Card;
    std::shared_ptr<UnitView> View;
};

std::shared_ptr<Controllers::IGhostView> UnitGhostViews::Take(const ServerData::Cards& card) {
    // Cards are matched by address, not by content, so two card objects with equal data do not
    // share a ghost.
    const auto pooled = std::find_if(_free.begin(), _free.end(), [&](const auto& ghost) { return ghost->Card == &card; });
    if (pooled != _free.end()) {
        // Moved out before the erase, which destroys or overwrites this slot.
        auto ghost = std::move(*pooled);
        _free.erase(pooled);
        ghost->View->Init(card);
        return ghost;
    }
    // An empty maker and a maker that returns null both end in a null result, so callers must
    // check it.
    auto view = _make ? _make(card) : nullptr;
    if (!view) return nullptr;
    view->Init(card);
    return std::make_shared<Ghost>(card, std::move(view));
}

void UnitGhostViews::Release(std::shared_ptr<Controllers::IGhostView> view) {
    auto ghost = std::dynamic_pointer_cast<Ghost>(view);
    if (!ghost) return;
    ghost->View->Release();
    _free.push_back(std::move(ghost));
}

}  // namespace ORV::Battle::Views
