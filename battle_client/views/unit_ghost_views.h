#pragma once
// The opponents' ghosts drawn by unit views: a pool of views per card, each taken view shown
// for its card and given back at rest. The scene gives the maker of a new view for a card.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/views/unit_view.h"
#include "battle_client/seams/ghost_views.h"

namespace ORV::Battle::Views {

class UnitGhostViews final : public Controllers::IGhostViews {
public:
    using Make = std::function<std::shared_ptr<UnitView>(const ServerData::Cards& card)>;

    explicit UnitGhostViews(Make make) : _make(std::move(make)) {}

    std::shared_ptr<Controllers::IGhostView> Take(const ServerData::Cards& card) override;
    void Release(std::shared_ptr<Controllers::IGhostView> view) override;

    std::size_t Pooled() const { return _free.size(); }

private:
    class Ghost;
    Make _make;
    std::vector<std::shared_ptr<Ghost>> _free;
};

}  // namespace ORV::Battle::Views
