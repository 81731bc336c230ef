/*
 * Holds the chest shop's rules: which bank items are listed as chests and in what order, and when
 * the announcement and the hints show. GetChestItemsAllowed filters the table by chest element,
 * player conditions and mechanics, then sorts with MobileItemsComparison. The viewed level and the
 * hint flags live in the player's key-value store, so CanShow and SetShowed are linked only
 * through that stored text. The platform's store rate is kept on the row itself and has to be set
 * by InitializeByPlatform before ExternalPrice can return one.
 */
#include "data/tables/mobile_bank_items.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "data/content/content_row_impl.h"
#include "data/tables/leagues.h"
#include "data/tables/pending_rows.h"
#include "data/tables/restriction_checker.h"
#include "platform/log/log.h"
#include "ui/binding/screen_type.h"

namespace ServerData {
namespace {

// A stored level: nullopt when absent or empty; a text that is no 32-bit integer counts as the
// lowest value.
std::optional<std::int32_t> StoredLevel(const IPlayerState& userInfo) {
    const std::optional<std::string> value = userInfo.GetValue(MobileBankItems::LOOTBOX_ANNOUNCE_VIEWED_LEVEL);
    if (!value || value->empty()) return std::nullopt;
    std::int32_t level = 0;
    const char* end = value->data() + value->size();
    const auto [ptr, error] = std::from_chars(value->data(), end, level);
    // The parse must use up the whole text: "12x" yields 12 but stops at the x, so it counts as
    // the lowest level and not as 12.
    if (error != std::errc() || ptr != end) return std::numeric_limits<std::int32_t>::min();
    return level;
}

// Compares instead of subtracting, because a - b can overflow for values far apart, such as the
// lowest 32-bit integer and 1.
int Compare(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

void MobileBankItems::InitializeByPlatform(std::string_view platform) const {
    // An item priced in game currency is skipped here, and its ExternalPrice stays null.
    if (const ExternalStores* store = PriceAsExternal()) _externalPrice = store->ChooseRate(platform);
}

Modules::UI::ScreenType MobileBankItems::GetLootboxScreenType() const {
    using Modules::UI::ScreenType;
    switch (Behaviour) {
        case BehaviourE::replace: return ScreenType::ReplacementChestPurchasePopup;
        case BehaviourE::fortune: return ScreenType::LuckChestPurchasePopup;
        case BehaviourE::choice: return ScreenType::ChoiceChestPurchasePopup;
        default: return ScreenType::Lootbox;
    }
}

const Lootboxes* MobileBankItems::GetLootbox() const {
    const Bonuses* bonus = BonusBuy();
    if (bonus == nullptr || bonus->Elements.empty()) return nullptr;
    // Only the front element counts here, while HasChestElement accepts a chest at any position,
    // so an item listed as a chest can still return null.
    const auto& first = bonus->Elements.front()->Data;
    const Bonus::BonusLootbox* lootbox = first == nullptr ? nullptr : first->DataAsLootbox();
    return lootbox == nullptr ? nullptr : lootbox->LootboxId();
}

std::int32_t MobileBankItems::GetOpeningLevel() const {
    if (Conditions == nullptr) return 0;
    for (const auto& restriction : Conditions->Data) {
        if (restriction->Data == nullptr) continue;
        for (const auto& condition : restriction->Data->Conditions) {
            if (!condition->ConditionIsLeague()) continue;
            const auto* league = condition->ConditionAsLeague();
            // The first league condition ends the search even when it carries no league data;
            // later ones are not tried.
            return league == nullptr ? 0 : league->Min;
        }
    }
    return 0;
}

bool MobileBankItems::CanShow(const IPlayerState& userInfo) const {
    const std::optional<std::int32_t> stored = StoredLevel(userInfo);
    // With an opening level of 5, a stored 4 shows the announcement and a stored 5 hides it; with
    // nothing stored it shows whatever the opening level is.
    return !stored || *stored < GetOpeningLevel();
}

void MobileBankItems::SetShowed(IPlayerState& userInfo) const {
    const Leagues* league = userInfo.CurrentLeague();
    if (league == nullptr) return;
    const std::optional<std::int32_t> stored = StoredLevel(userInfo);
    // The write only raises a stored level: league 5 over a stored 3 writes "5", over a stored 7
    // it writes nothing.
    if (!stored || *stored < league->Ord) userInfo.SetValue(LOOTBOX_ANNOUNCE_VIEWED_LEVEL, std::to_string(league->Ord));
}

std::string MobileBankItems::HintKey() const {
    // The key depends on Behaviour alone, so a hint viewed on one fortune item counts as viewed
    // for the other fortune items too.
    return "HintViewed-" + ORV::Data::EnumNameOf(static_cast<std::int32_t>(Behaviour), BehaviourENames);
}

bool MobileBankItems::WasHintViewed(const IPlayerState& userInfo) const { return userInfo.GetValue(HintKey()) == "1"; }

void MobileBankItems::SetHintViewed(IPlayerState& userInfo) const { userInfo.SetValue(HintKey(), "1"); }

bool MobileBankItems::HasChestElement() const {
    const Bonuses* bonus = BonusBuy();
    if (bonus == nullptr) return false;
    return std::any_of(bonus->Elements.begin(), bonus->Elements.end(),
                       [](const auto& element) { return element->Data != nullptr && element->Data->DataIsLootbox(); });
}

std::vector<const MobileBankItems*> MobileBankItems::GetChestItemsAllowed(ORV::Data::ContentSource& storage,
                                                                          const IPlayerState& userInfo, bool all) {
    RestrictionChecker checker(userInfo);
    std::vector<const MobileBankItems*> items;
    const auto* table = storage.Table<MobileBankItems>();
    if (table == nullptr) return items;
    for (const MobileBankItems& item : *table) {
        // Tested before the conditions, so items without a chest are neither evaluated nor
        // reported.
        if (!item.HasChestElement()) continue;
        try {
            if (item.Conditions != nullptr && !checker.IsSatisfied(item.Conditions->Data)) continue;
        } catch (const NotImplementedConditionError& error) {
            // The flag sits on the row, so building the list again does not repeat the warning.
            if (!item._reportedUnevaluated) {
                item._reportedUnevaluated = true;
                Platform::Log::Warning(
                    "#bank# Bank item " + std::to_string(item.Id) + " (" + item.Title + ") left out: its conditions hold a " +
                    ORV::Data::EnumNameOf(static_cast<std::int32_t>(error.Kind),
                                          RestrictionType::Restriction::ConditionStruct::ConditionTypesENames) +
                    " condition that the client does not evaluate");
            }
            continue;
        }
        if (all || item.Behaviour != BehaviourE::None) items.push_back(&item);
    }
    std::sort(items.begin(), items.end(),
              [](const MobileBankItems* a, const MobileBankItems* b) { return MobileItemsComparison(*a, *b) < 0; });
    return items;
}

std::int32_t MobileBankItems::MobileItemsComparison(const MobileBankItems& a, const MobileBankItems& b) {
    if (a.Order != b.Order) return Compare(a.Order, b.Order);
    const bool aPlain = a.Behaviour == BehaviourE::None;
    const bool bPlain = b.Behaviour == BehaviourE::None;
    if (aPlain != bPlain) return aPlain ? -1 : 1;
    const ServerData::Money* aPrice = a.InternalPrice();
    const ServerData::Money* bPrice = b.InternalPrice();
    // Past this check both prices are set or both are null, so testing aPrice alone below is
    // enough before bPrice is read.
    if ((aPrice != nullptr) != (bPrice != nullptr)) return aPrice != nullptr ? -1 : 1;
    if (aPrice != nullptr && aPrice->Data != nullptr && bPrice->Data != nullptr &&
        aPrice->Data->Money != bPrice->Data->Money) {
        return Compare(aPrice->Data->Money, bPrice->Data->Money);
    }
    return Compare(a.Id, b.Id);
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::MobileBankItems);
