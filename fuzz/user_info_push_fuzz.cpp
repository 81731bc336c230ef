// Any AMF3 value applied as a profile push leaves the profile consistent: pushed amounts are
// stored as sent and spending never leaves a negative amount, decks hold owned cards only, the
// reset-time lists stay paired, offers kept are the content's, the current deck is one of the decks or none, and the events
// raised are exactly those the present, well-typed keys name.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "data/profile/test_event_counter.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/profile/user_info_push.h"
#include "data/tables/offers.h"
#include "platform/log/log.h"

namespace {

using Modules::Streams::Core::Streams;

// ContainsKey comes first, so an absent key is simply false. A present key is either IsObject or
// IsScalar, never both.
bool IsObject(const Amf& push, std::string_view key) { return push.ContainsKey(key) && push[key].IsArray(); }
bool IsScalar(const Amf& push, std::string_view key) { return push.ContainsKey(key) && !push[key].IsArray(); }

// A second, independent statement of which events a push must raise, with their counts. A push
// with a scalar deckIndex plus both cards and decks expects CardsUpdated twice: once for the index
// and once for the two collections together.
std::map<std::string, int> ExpectedEvents(const Amf& push) {
    std::map<std::string, int> expected;
    const auto add = [&](bool raised, const char* name) {
        // A name gets an entry only when it is raised, because the caller compares whole maps and
        // a zero entry would count as a difference.
        if (raised) ++expected[name];
    };
    add(IsScalar(push, "deckIndex"), "SyncEvent.CardsUpdated");
    add(IsObject(push, "cards") || IsObject(push, "decks"), "SyncEvent.CardsUpdated");
    add(IsObject(push, "purchasedBankItems"), "SyncEvent.PurchasedBankItemsUpdated");
    add(IsObject(push, "leagueRewardsCollected"), "SyncEvent.CollectedRatingRewardsUpdated");
    add(IsObject(push, "battlePassRewardCollected"), "SyncEvent.CollectedBattlePassRewardsUpdated");
    add(IsObject(push, "lootboxCooldown"), "UiEvent.LootboxCooldownUpdated");
    add(IsObject(push, "quests"), "SyncEvent.QuestsUpdated");
    add(IsObject(push, "mail"), "SyncEvent.UserMailUpdated");
    add(IsObject(push, "bankChests"), "SyncEvent.BankChestsUpdated");
    add(IsObject(push, "dailyOffers"), "SyncEvent.DailyOffersUpdated");
    add(IsObject(push, "offers"), "SyncEvent.OffersUpdated");
    return expected;
}

// The content store is filled once and shared by later inputs; it is held by pointer and never
// destroyed.
ORV::Data::Storage& Store() {
    static ORV::Data::Storage* store = [] {
        auto* s = new ORV::Data::Storage();
        ORV::Data::Testing::FillProfileTestStore(*s);
        return s;
    }();
    return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    ORV::Data::Storage& store = Store();
    Amf push;
    // Bytes that do not decode as AMF3 give no push to apply, so the input ends here.
    if (push.Decode(data, size) < 0) return 0;

    // The streams are global, so they are cleared before the counter is set up, and again at the
    // end for the next input.
    Streams::ResetForTests();
    ORV::Data::UserInfo user;
    user.SetStorage(&store);
    user.Decks.resize(3);

    std::map<std::string, int> events;
    {
        // The inner scope ends the counter's life right after the push, before the map is read and
        // money is spent.
        const ORV::Data::Testing::EventCounter counter(events);
        ORV::Data::ApplyUserInfoPush(user, push, 86400, Platform::DateTime::UnixEpoch());
    }

    // A push that is not an array has no keys to name events, so it must raise none.
    std::map<std::string, int> expected = push.IsArray() ? ExpectedEvents(push) : std::map<std::string, int>{};
    // Reading through [] inserts a zero entry when the event was not raised, which is why both
    // names are erased before the maps are compared. The two events must come together, at most
    // once per push.
    const int saves = events["UiEvent.SaveUserPrefs"];
    if (saves > 1 || events["UiEvent.QuestsNotificationUpdated"] != saves) std::abort();
    events.erase("UiEvent.SaveUserPrefs");
    events.erase("UiEvent.QuestsNotificationUpdated");
    if (events != expected) std::abort();

    if (IsObject(push, "money")) {
        // Keyed by the parsed number, so the last of several items for one code wins: "1" and "01"
        // both write sent[1].
        std::map<std::int32_t, std::int32_t> sent;
        for (const Amf::Item& item : push["money"]) {
            std::int32_t code = 0;
            const auto [end, error] = std::from_chars(item.Key.data(), item.Key.data() + item.Key.size(), code);
            // The whole key must be a number that fits in 32 bits; "12x" stops early and is not
            // expected to be stored.
            if (item.HasKey && error == std::errc() && end == item.Key.data() + item.Key.size())
                sent[code] = item.Value.IntValue();
        }
        // Codes the user has no entry for are passed over, and contains keeps the lookup from
        // inserting one.
        for (const auto& [code, amount] : sent)
            if (user.Money.contains(code) && user.Money[code]->Value() != amount) std::abort();
    }
    // Spending comes after the comparison above because it changes the stored amounts. The last
    // input byte sets the price, from 0 to 255000, so both affordable and excessive prices occur.
    for (std::int32_t code = 1; code <= 3; ++code) {
        const std::int32_t spend = size > 0 ? static_cast<std::int32_t>(data[size - 1]) * 1000 : 1;
        user.SpendMoney(ORV::Data::MoneyCount(code, nullptr, spend));
        if (user.Money[code]->Value() < 0) std::abort();
    }

    for (const auto& deck : user.Decks)
        for (const auto& card : deck.Cards)
            if (std::find(user.AvailCards.begin(), user.AvailCards.end(), card) == user.AvailCards.end()) std::abort();
    const auto& p = user.PrefsData;
    // A missing list counts as length zero, so a missing list and an empty one still match.
    if ((p.QuestResetType ? p.QuestResetType->size() : 0) != (p.QuestResetTimeByType ? p.QuestResetTimeByType->size() : 0))
        std::abort();
    // Every offer kept is one the content knows, and regeneration never leaves a negative step.
    for (const auto& [id, offer] : user.Offers)
        if (offer == nullptr || offer->OfferStatic == nullptr || offer->OfferStatic->Id != id) std::abort();
    for (const auto& [code, regen] : user.MoneyRegeneration)
        if (regen->NextAppendValue.Value() < 0) std::abort();
    const auto* deck = user.Deck();
    // A current deck must point into the Decks vector itself, not at a copy; with no decks, only
    // null passes.
    if (deck != nullptr && (deck < user.Decks.data() || deck >= user.Decks.data() + user.Decks.size())) std::abort();
    Streams::ResetForTests();
    return 0;
}
