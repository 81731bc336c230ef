/*
 * Fills the information window from the context passed at opening. OnOpen first subscribes to the
 * application events that close the window, then unpacks the context and hands it to ShowCell or
 * ShowUnit; a cell wins when both are given. A wrong or empty context is logged and leaves the
 * texts unset, yet the window still closes on those events.
 */
#include "battle_client/views/screens/battle_card_info_window.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "battle_client/views/screens/battle_card_info_context.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"
#include "data/tables/effect_cells.h"
#include "platform/log/log.h"
#include "ui/binding/reference_view.h"

namespace ORV::Battle::Views::Screens {

using Modules::Streams::Core::Streams;
using Modules::UI::ImageRole;
using Modules::UI::InnerRefRole;
using Modules::UI::StateRole;
using Modules::UI::TextRole;

namespace {

std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(value));
    return text;
}

// The buffed stat as shown: the product in single precision, rounded down.
std::int32_t Buffed(float factor, std::int32_t value) {
    // Each stat is rounded on its own: 1.5 times 15 is 22.5 and shows as 22.
    return static_cast<std::int32_t>(std::floor(factor * static_cast<float>(value)));
}

}  // namespace

void BattleCardInfoWindow::OnOpen(const std::any& context) {
    // Losing focus or pausing hides the information; it is shown again by a new press.
    WhileOpened->Add(Streams::Subscribe<bool>(UiEvent::AppFocusChanged, [this](const bool& focused) {
        if (!focused) CloseSelf();
    }));
    // The flag has the opposite sense to focus: here true closes.
    WhileOpened->Add(Streams::Subscribe<bool>(UiEvent::AppPausedChanged, [this](const bool& paused) {
        if (paused) CloseSelf();
    }));
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing. The result points into the caller's object, so it must not be kept after this
    // call.
    const auto* info = std::any_cast<BattleCardInfoContext>(&context);
    if (info == nullptr) {
        Platform::Log::Error("#ui# BattleCardInfoWindow opened without a BattleCardInfoContext: nothing shown");
        return;
    }
    if (info->SpecialCell != nullptr) {
        ShowCell(*info->SpecialCell);
        return;
    }
    // ShowUnit dereferences Card without a check of its own, so this test has to come before it.
    if (info->Card == nullptr) {
        Platform::Log::Error("#ui# BattleCardInfoWindow opened with neither a card nor a cell: nothing shown");
        return;
    }
    ShowUnit(*info);
}

void BattleCardInfoWindow::ShowCell(const ServerData::SpecialCells& cell) {
    (void)SetState(StateRole::CellInfo);
    if (auto* icon = GetInnerRef(InnerRefRole::SpecialCellIcon)) icon->SetImage(ImageRole::Icon, cell.Icon);
    SetText(TextRole::CellInfoTitle, cell.Title);
    SetText(TextRole::SpecialCellDesc, cell.Description);
}

void BattleCardInfoWindow::ShowUnit(const BattleCardInfoContext& info) {
    const ServerData::Cards& card = *info.Card;
    (void)SetState(StateRole::UnitInfo);
    const std::int32_t damage = card.GetCurrentDamage(info.LevelIndex);
    const std::int32_t hp = card.GetCurrentHp(info.LevelIndex);
    (void)SetState(info.BuffCount <= 0 ? StateRole::Reset : StateRole::Buff);
    // The factor applies even when BuffCount is 0; the count decides only the buff state set
    // above.
    SetText(TextRole::StatDamage, std::to_string(Buffed(info.BuffFactor, damage)));
    SetText(TextRole::StatHp, std::to_string(Buffed(info.BuffFactor, hp)));
    // A card without view options shows its hit points.
    const bool hideHp = card.ViewOptions != nullptr && card.ViewOptions->HideHp;
    // Set in both directions, so a card that shows hit points also undoes an earlier hiding.
    if (auto* hpObject = GetObject(Modules::UI::ObjectRole::StatHp)) hpObject->SetActive(!hideHp);
    SetText(TextRole::StatSpeed, OneDecimal(card.Speed));
    SetText(TextRole::StatRange, OneDecimal(card.AttackDistance));
    SetText(TextRole::Title, card.Title);
    SetText(TextRole::Description, card.Description);
    // Without a rarity row both the text and the state stay as they were.
    if (const ServerData::CardRarity* rarity = card.Rarity()) {
        SetText(TextRole::CardRarity, rarity->Title);
        (void)SetState(rarity->GetTextStateRole());
    }
    // FillView runs first, so the level text and the states set after it are the ones that stand.
    if (auto* view = GetInnerRef(InnerRefRole::Card)) {
        card.FillView(*view, false);
        // The level as the player counts it.
        view->SetText(TextRole::Level, std::to_string(info.LevelIndex + 1));
        (void)view->SetState(StateRole::Small);
        (void)view->SetState(StateRole::ProgressDisabled);
        (void)view->SetState(StateRole::ShowLevel);
    }
}

}  // namespace ORV::Battle::Views::Screens
