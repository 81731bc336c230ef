#include "battle/grid/testing/grid_fakes.h"

#include "data/tables/cards.h"

namespace ORV::Battle::Testing {

Grid::IBuffIndicator* FakeIndicatorPool::Take() {
    if (_free.empty()) {
        _all.push_back(std::make_unique<FakeIndicator>());
        return _all.back().get();
    }
    auto* indicator = _free.back();
    _free.pop_back();
    return indicator;
}

void FakeIndicatorPool::Return(Grid::IBuffIndicator* indicator) {
    _free.push_back(static_cast<FakeIndicator*>(indicator));
}

std::shared_ptr<ServerData::Cards> MakeSquadCard(std::int32_t id, std::vector<std::pair<int, int>> buffs,
                                                 std::vector<int> lines) {
    auto card = std::make_shared<ServerData::Cards>();
    card->Id = id;
    card->BuffFactor = 0.25f;
    for (auto [x, y] : buffs) {
        auto buff = std::make_shared<ServerData::Cards::StructUnitBuff>();
        buff->X = x;
        buff->Y = y;
        card->Buffs.push_back(buff);
    }
    for (int line : lines) {
        auto data = std::make_shared<ServerData::Cards::LineData>();
        data->Line = static_cast<ServerData::Cards::LineData::LineInfoE>(line);
        card->Lines.push_back(data);
    }
    return card;
}

}  // namespace ORV::Battle::Testing
