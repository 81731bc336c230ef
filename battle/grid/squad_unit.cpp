#include "battle/grid/squad_unit.h"

#include <cmath>

namespace ORV::Battle::Grid {

SquadUnit::SquadUnit(const SquadUnitConf& conf, std::shared_ptr<ISquadUnitView> view)
    : UniqId(conf.UniqId),
      OwnerId(conf.OwnerId),
      SummonRoundIndex(conf.RoundIndex),
      LevelIndex(conf.LevelIndex),
      Card(conf.Card),
      View(std::move(view)),
      _baseHp(conf.BaseHp) {
    if (View) {
        View->SetBuffCount(0);
        View->SetBuffFactor(1);
    }
    UpdateMaxHp();
}

void SquadUnit::SetSortingOrder(std::int32_t order) {
    if (View) View->SetSortingOrder(order);
}

void SquadUnit::SetBuffCount(std::int32_t buffCount) {
    BuffCount = buffCount;
    if (View) View->SetBuffCount(0);
}

void SquadUnit::SetBuffFactor(float buffFactor) {
    BuffFactor = buffFactor;
    if (View) View->SetBuffFactor(buffFactor);
    UpdateMaxHp();
}

void SquadUnit::UpdateMaxHp() {
    const float hp = std::floor(BuffFactor * static_cast<float>(_baseHp));
    _maxHp = std::fabs(hp) < 2147483648.0f ? static_cast<std::int32_t>(hp) : 0;
    if (View) View->SetMaxHp(_maxHp);
}

}  // namespace ORV::Battle::Grid
