#pragma once
// Recording stand-ins for the grid's views: buff indicators, their pool and squad unit views.

#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "battle/grid/slot_manager.h"

namespace ORV::Battle::Testing {

class FakeIndicator final : public Grid::IBuffIndicator {
public:
    void Fill(std::int32_t count, bool occupied, const Logic::Coords& coords, bool highlight) override {
        CountValue = count;
        Occupied = occupied;
        Cell = coords;
        Highlight = highlight;
    }
    void Place(Platform::Math::Vector3, float) override {}
    std::int32_t Count() const override { return CountValue; }
    void SetPrepare(bool on) override { Prepared = on; }

    std::int32_t CountValue = 0;
    bool Occupied = false;
    bool Highlight = false;
    bool Prepared = false;
    Logic::Coords Cell;
};

class FakeIndicatorPool final : public Grid::IBuffIndicatorPool {
public:
    Grid::IBuffIndicator* Take() override;
    void Return(Grid::IBuffIndicator* indicator) override;
    std::size_t Shown() const { return _all.size() - _free.size(); }

private:
    std::vector<std::unique_ptr<FakeIndicator>> _all;
    std::vector<FakeIndicator*> _free;
};

class FakeUnitView final : public Grid::ISquadUnitView {
public:
    void SetBuffCount(std::int32_t count) override { ShownCount = count; }
    void SetBuffFactor(float factor) override { Factor = factor; }
    void SetMaxHp(std::int32_t hp) override { MaxHp = hp; }
    void SetSortingOrder(std::int32_t order) override { Order = order; }
    float Y() const override { return ViewY; }
    std::int32_t ApplyAnimSequence(std::string_view sequenceName) override {
        Sequences.emplace_back(sequenceName);
        return 0;
    }

    std::int32_t ShownCount = -1;
    std::vector<std::string> Sequences;
    float Factor = 0;
    std::int32_t MaxHp = 0;
    std::int32_t Order = 0;
    float ViewY = 0;
};

// A card row for placement tests: its buff offsets (X, Y), its preferred lines, buff factor 0.25.
std::shared_ptr<ServerData::Cards> MakeSquadCard(std::int32_t id, std::vector<std::pair<int, int>> buffs,
                                                 std::vector<int> lines = {});

}  // namespace ORV::Battle::Testing
