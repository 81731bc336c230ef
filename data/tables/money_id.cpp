/*
 * Maps a currency to the widget state that displays it.
 */
#include "data/tables/money_id.h"

namespace ServerData {

Modules::UI::StateRole MoneyIdExt::GetStateRole(MoneyId moneyId) {
    using Modules::UI::StateRole;
    switch (moneyId) {
        case MoneyId::Gems: return StateRole::Gems;
        case MoneyId::Gold: return StateRole::Gold;
        case MoneyId::Token: return StateRole::Token;
        // GetMoneyId casts unchecked, so values without an enumerator land here too.
        default: return StateRole::Money;
    }
}

}  // namespace ServerData
