/*
 * Lends a ghost its view: the record is stored before the view is shown, because the view's
 * maximum health is read from the record's level.
 */
#include "battle_client/controllers/opponent_squad_unit.h"

#include "data/tables/cards.h"

namespace ORV::Battle::Controllers {

void OpponentSquadUnit::Init(const Payloads::SquadUnitInfo& info) {
    Info = info;
    ShowView();
    if (!View) return;
    View->SetMergeLevel(0);
    View->SetUniqId(Info.UniqId);
}

void OpponentSquadUnit::ShowView() {
    if (View || _views == nullptr) return;
    View = _views->Take(*Card);
    if (!View) return;
    View->SetBuffCount(0);
    View->SetBuffFactor(1);
    View->SetMaxHp(Card->GetCurrentHp(Info.LevelIndex));
    View->ShowGhost();
}

void OpponentSquadUnit::Dispose() {
    if (!View) return;
    // Emptied before the release, so the destructor's second call finds nothing to give back.
    auto view = std::move(View);
    View.reset();
    if (_views != nullptr) _views->Release(std::move(view));
}

}  // namespace ORV::Battle::Controllers
