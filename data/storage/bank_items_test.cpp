// The bank's shop items through a real store: binding a store price to the platform, the chest
// shop's filter and order, the announcement level and the hint keys.

#include "data/tables/mobile_bank_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/leagues.h"
#include "data/tables/lootboxes.h"
#include "data/tables/mobile_bank.h"
#include "data/tables/testing/fake_player_state.h"
#include "platform/log/log_capture.h"
#include "ui/binding/screen_type.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Modules::UI::ScreenType;
using Platform::LogLevel;

// The moneyType values here and in GoldPrice point at rows 1 and 2 of the moneyTypes table that
// SetUp loads.
Amf Gems(int amount) { return Obj({{"choice", "inGame"}, {"money", amount}, {"moneyType", 1}}); }
Amf GoldPrice(int amount) { return Obj({{"choice", "inGame"}, {"money", amount}, {"moneyType", 2}}); }
// Builds a store price. Its rates may name several platforms or be empty, and InitializeByPlatform
// later picks one.
Amf Store(std::initializer_list<Amf> rates) { return Obj({{"choice", "external"}, {"rates", List(rates)}}); }
Amf Rate(const char* id, const char* platform) { return Obj({{"rateId", id}, {"platform", platform}}); }
// The default bonus 1 is the bonus row that holds chest 4, so an item counts as a chest item
// unless a test passes another bonus. Behaviour and conditions are written just when given, so the
// default row lacks those keys entirely instead of holding empty values.
Amf Item(int id, int order, Amf price, int bonus = 1, const char* behaviour = nullptr, Amf conditions = Amf()) {
    Amf row = Obj({{"id", id}, {"order", order}, {"title", "Item " + std::to_string(id)}, {"price", price}, {"bonusBuy", bonus}});
    if (behaviour != nullptr) row["behaviour"] = behaviour;
    if (!conditions.IsEmpty()) row["conditions"] = conditions;
    return row;
}
// Conditions are nested two deep: a list of groups, each with its own list of condition records. A
// max of -1 sets no upper bound, as league 2 passes this condition with min 2.
Amf LeagueAtLeast(int min) {
    return List({Obj({{"conditions", List({Obj({{"condition", Obj({{"choice", "league"}, {"min", min}, {"max", -1}})}})})}})});
}

class BankItemsTest : public testing::Test {
protected:
    ORV::Data::Storage Content;
    Platform::LogCapture Log;
    Testing::FakePlayerState Player;

    void SetUp() override {
        Content.AddFileBinary("platforms", Encode(Rows({Obj({{"id", 1}, {"code", "android"}}), Obj({{"id", 2}, {"code", "ios"}})})));
        Content.AddFileBinary("moneyTypes", Encode(Rows({Obj({{"id", 1}, {"code", 1}}), Obj({{"id", 2}, {"code", 2}})})));
        // Each league has an ord equal to its id, so a level of 2 in the tests matches the second
        // league by either number.
        Content.AddFileBinary("leagues", Encode(Rows({Obj({{"id", 1}, {"ord", 1}, {"rating", 100}}), Obj({{"id", 2}, {"ord", 2}, {"rating", 200}})})));
        Content.AddFileBinary("lootboxes", Encode(Rows({Obj({{"id", 4}}), Obj({{"id", 5}})})));
        // Three kinds of bonus: 1 is a chest alone, 2 is money without a chest, and 3 is money
        // followed by a chest. The chest tests choose among them through the item's bonus
        // argument, and an id such as 99 stands for a bonus that does not exist.
        Content.AddFileBinary(
            "bonuses",
            Encode(Rows({Obj({{"id", 1}, {"elements", List({Obj({{"data", Obj({{"choice", "lootbox"}, {"lootboxId", 4}})}})})}}),
                         Obj({{"id", 2}, {"elements", List({Obj({{"data", Obj({{"choice", "money"}, {"money", 5}})}})})}}),
                         // the chest is not the first element: a chest item, but no GetLootbox
                         Obj({{"id", 3}, {"elements", List({Obj({{"data", Obj({{"choice", "money"}})}}),
                                                           Obj({{"data", Obj({{"choice", "lootbox"}, {"lootboxId", 5}})}})})}})})));
    }
    void AddItems(std::initializer_list<Amf> rows) { Content.AddFileBinary("mobileBankItems", Encode(Rows(rows))); }
    // The id must be among the rows given to AddItems, since the found pointer is dereferenced.
    const MobileBankItems& ItemAt(int id) { return *Content.MobileBankItems()->Find(id); }
    // Keeps the order GetChestItemsAllowed returns, so comparing these lists checks the filter and
    // the sorting together.
    std::vector<int> ChestIds(bool all) {
        std::vector<int> ids;
        for (const MobileBankItems* item : MobileBankItems::GetChestItemsAllowed(Content, Player, all)) ids.push_back(item->Id);
        return ids;
    }
};

TEST_F(BankItemsTest, PlatformInitialisationTakesTheRateOrAPlaceholder) {
    // Item 1 lists a foreign rate first and two android rates after it, so the first match for the
    // platform must win. Item 2 has no android rate and item 3 no rates at all; both get the empty
    // placeholder. Item 4 has an in-game price. Item 5 has a matching rate but no "choice", so it
    // does not count as a store price and gets no rate.
    AddItems({Item(1, 0, Store({Rate("ios.pack", "ios"), Rate("android.pack", "android"), Rate("second", "android")})),
              Item(2, 0, Store({Rate("ios.only", "ios")})), Item(3, 0, Store({})), Item(4, 0, Gems(10)),
              Item(5, 0, Obj({{"rates", List({Rate("x", "android")})}}))});
    struct Case {
        int Id;
        bool HasRate, IsEmpty;
        const char* RateId;
    } cases[] = {{1, true, false, "android.pack"}, {2, true, true, ""}, {3, true, true, ""}, {4, false, false, ""},
                 {5, false, false, ""}};
    for (const Case& c : cases) {
        const MobileBankItems& item = ItemAt(c.Id);
        // There is no external price until InitializeByPlatform has run, even for an item with a
        // matching rate.
        EXPECT_EQ(item.ExternalPrice(), nullptr);
        item.InitializeByPlatform("android");
        const auto rate = item.ExternalPrice();
        ASSERT_EQ(rate != nullptr, c.HasRate) << c.Id;
        // The assertion above has already confirmed that a missing rate is what this case expects.
        if (rate == nullptr) continue;
        EXPECT_EQ(rate->IsEmpty, c.IsEmpty) << c.Id;
        EXPECT_EQ(rate->RateId, c.RateId) << c.Id;
        // Being bound to a platform is not enough: until UpdatePrice delivers a store product the
        // rate is not actual and shows the placeholder text.
        EXPECT_FALSE(rate->IsActual());
        EXPECT_EQ(rate->LocalizedPrice(), "<color=red><empty>");
        if (c.IsEmpty) {
            EXPECT_EQ(rate->_Platform.Code, "android");
        }
    }
    EXPECT_EQ(ItemAt(4).InternalPrice()->Data->Money, 10);
    EXPECT_EQ(ItemAt(1).InternalPrice(), nullptr);
    EXPECT_EQ(ItemAt(1).PriceAsExternal()->Sku(), "android.pack");
    EXPECT_EQ(ItemAt(2).PriceAsExternal()->Sku(), "");

    const auto rate = ItemAt(1).ExternalPrice();
    // 990000 micros are 0.99 of the currency unit, which agrees with the "$0.99" text.
    rate->UpdatePrice(Platform::Store::KVADBankProduct{"android.pack", "$0.99", "USD", 990000, "Pack"}, false);
    EXPECT_TRUE(rate->IsActual());
    EXPECT_EQ(rate->LocalizedPrice(), "$0.99");
    EXPECT_EQ(rate->Currency(), "USD");
    EXPECT_EQ(rate->PriceMicros(), 990000);
    // An update with no price text and true as its flag makes the rate invalid, and the
    // placeholder returns instead of the earlier "$0.99".
    rate->UpdatePrice(Platform::Store::KVADBankProduct{"android.pack", "", "USD", 0, "Pack"}, true);
    EXPECT_TRUE(rate->IsInvalid());
    EXPECT_EQ(rate->LocalizedPrice(), "<color=red><empty>");
}

TEST_F(BankItemsTest, ComparisonIsATotalOrderThatKeepsEveryRule) {
    // The amounts are chosen to work against the rule being tested. Item 2 costs 500 and still
    // precedes item 1 at 10 because its order is lower, and plain item 3 at 100 precedes item 4 at
    // 50 because item 4 has a behaviour.
    AddItems({Item(1, 2, Gems(10)), Item(2, 1, Gems(500)), Item(3, 1, GoldPrice(100)), Item(4, 1, GoldPrice(50), 1, "fortune"),
              Item(5, 1, Store({})), Item(6, 1, Gems(50)), Item(7, 1, Store({})), Item(8, 1, Gems(50)), Item(9, 1, Gems(5), 1, "fortune")});
    struct Case {
        int A, B, Expected;
    } cases[] = {
        {2, 1, -1},  // order first
        {3, 4, -1},  // plain before mechanics, whatever the price
        {9, 4, -1},  // both with mechanics: by amount
        {6, 3, -1},  // 50 gems before 100 gold
        {6, 5, -1},  // a game price before a store price
        {5, 7, -1},  // two store prices: by id
        {6, 8, -1},  // equal amounts: by id
        {8, 8, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MobileBankItems::MobileItemsComparison(ItemAt(c.A), ItemAt(c.B)), c.Expected) << c.A << " vs " << c.B;
        // Swapping the arguments must flip the sign. Together with the zero for an item against
        // itself, this is part of what std::sort demands of its comparison.
        EXPECT_EQ(MobileBankItems::MobileItemsComparison(ItemAt(c.B), ItemAt(c.A)), -c.Expected) << c.B << " vs " << c.A;
    }
    // The cycle the old rule allowed (game < store by id, store < game by id, game < game by amount).
    std::vector<int> ids = {7, 8, 5, 6};
    std::vector<const MobileBankItems*> items;
    for (int id : ids) items.push_back(&ItemAt(id));
    // std::sort has undefined behaviour when the comparison can run in a circle, so this order
    // must stay consistent across mixed price kinds. Items 6 and 8 cost 50 gems and 5 and 7 have
    // store prices, which gives 6, 8 by id and then 5, 7 by id.
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return MobileBankItems::MobileItemsComparison(*a, *b) < 0; });
    std::vector<int> sorted;
    for (auto* item : items) sorted.push_back(item->Id);
    EXPECT_EQ(sorted, (std::vector<int>{6, 8, 5, 7}));
}

TEST_F(BankItemsTest, ChestShopKeepsVisibleChestItemsInOrder) {
    Player.Current = Content.Leagues()->Find(1);
    AddItems({Item(1, 3, Gems(10)), Item(2, 1, Gems(10), 2), Item(3, 1, Gems(90), 3, "choice"), Item(4, 1, Gems(20)),
              Item(5, 0, Gems(10), 1, nullptr, LeagueAtLeast(2)), Item(6, 2, Gems(10), 99), Item(7, 0, Gems(1), 1, "replace")});
    // Item 2 has no chest, item 5 needs league 2 and item 6 names a missing bonus, so they drop
    // out. Item 7 leads with order 0; items 4 and 3 share order 1, where the plain one goes first;
    // item 1 has order 3.
    EXPECT_EQ(ChestIds(true), (std::vector<int>{7, 4, 3, 1}));
    // With false, just the items that have a behaviour remain, here "replace" and "choice".
    EXPECT_EQ(ChestIds(false), (std::vector<int>{7, 3}));
    Player.Current = Content.Leagues()->Find(2);
    // In league 2 item 5 appears. It shares order 0 with item 7 and costs more, 10 against 1, but
    // goes first because it has no behaviour.
    EXPECT_EQ(ChestIds(true), (std::vector<int>{5, 7, 4, 3, 1}));

    EXPECT_EQ(ItemAt(1).GetLootbox(), Content.Lootboxes()->Find(4));
    EXPECT_EQ(ItemAt(3).GetLootbox(), nullptr);  // only the first element counts
    EXPECT_EQ(ItemAt(2).GetLootbox(), nullptr);
    // A bonus id without a row gives no chest instead of failing.
    EXPECT_EQ(ItemAt(6).GetLootbox(), nullptr);
}

TEST_F(BankItemsTest, ChestShopLeavesOutAnItemItCannotEvaluateAndSaysSoOnce) {
    // A skill condition is one the client cannot evaluate. Such an item is hidden rather than
    // shown, and the rest of the list is still returned.
    Amf skill = List({Obj({{"conditions", List({Obj({{"condition", Obj({{"choice", "skill"}, {"skill", "X"}})}})})}})});
    AddItems({Item(1, 0, Gems(10), 1, nullptr, skill), Item(2, 0, Gems(10)), Item(3, 0, Gems(10), 2, nullptr, skill)});
    EXPECT_EQ(ChestIds(true), (std::vector<int>{2}));
    // The repeated call must give the same list without a second warning; the log comparison below
    // expects exactly one line after both calls.
    EXPECT_EQ(ChestIds(true), (std::vector<int>{2}));
    // Item 3 has no chest element, so its conditions are never looked at.
    EXPECT_EQ(Log.Texts(LogLevel::Warning),
              std::vector<std::string>{"#bank# Bank item 1 (Item 1) left out: its conditions hold a Skill condition that "
                                       "the client does not evaluate"});
}

TEST_F(BankItemsTest, AnnouncementShowsBelowTheOpeningLevel) {
    AddItems({Item(1, 0, Gems(1), 1, nullptr, LeagueAtLeast(2)), Item(2, 0, Gems(1))});
    // The opening level comes from the item's league condition, here its min of 2; an item without
    // conditions opens at level 0.
    EXPECT_EQ(ItemAt(1).GetOpeningLevel(), 2);
    EXPECT_EQ(ItemAt(2).GetOpeningLevel(), 0);
    // The announcement shows when the stored level is below the opening level. Absent or
    // unreadable text counts as below 0, so it shows even for item 2, where "0" does not. "7x"
    // must not be read as 7, which would hide item 1, and "99999999999" does not fit a 32-bit
    // integer and also counts as unreadable.
    struct Case {
        const char* Stored;  // nullptr: absent
        int Item;
        bool Shows;
    } cases[] = {{nullptr, 2, true}, {"", 2, true}, {"abc", 2, true}, {"0", 2, false}, {"-1", 2, true},
                 {"1", 1, true},     {"2", 1, false}, {"7x", 1, true}, {"99999999999", 1, true}};
    for (const Case& c : cases) {
        // Clears the level left by the previous case, so that the absent case really has none.
        Player.Values.clear();
        if (c.Stored != nullptr) Player.Values["LootboxAnnounceViewedLevel"] = c.Stored;
        EXPECT_EQ(ItemAt(c.Item).CanShow(Player), c.Shows) << (c.Stored ? c.Stored : "absent") << " item " << c.Item;
    }
}

TEST_F(BankItemsTest, ShowingStoresTheCurrentLeagueUnlessAHigherOneIsStored) {
    AddItems({Item(1, 0, Gems(1))});
    Player.Current = Content.Leagues()->Find(2);
    // Of the three calls, the first finds nothing stored and the second finds unreadable text, so
    // both send "2". The third finds the current level already stored and sends nothing, which
    // leaves two entries.
    ItemAt(1).SetShowed(Player);
    Player.Values["LootboxAnnounceViewedLevel"] = "abc";
    ItemAt(1).SetShowed(Player);
    Player.Values["LootboxAnnounceViewedLevel"] = "2";
    ItemAt(1).SetShowed(Player);
    EXPECT_EQ(Player.Sent, (std::vector<std::pair<std::string, std::string>>{{"LootboxAnnounceViewedLevel", "2"},
                                                                            {"LootboxAnnounceViewedLevel", "2"}}));
}

TEST_F(BankItemsTest, HintKeysNameTheBehaviourAndPopupsFollowIt) {
    AddItems({Item(1, 0, Gems(1)), Item(2, 0, Gems(1), 1, "fortune"), Item(3, 0, Gems(1), 1, "replace"),
              Item(4, 0, Gems(1), 1, "choice"), Item(5, 0, Gems(1), 1, "Fortune")});
    EXPECT_EQ(ItemAt(1).HintKey(), "HintViewed-None");
    EXPECT_EQ(ItemAt(2).HintKey(), "HintViewed-fortune");
    // Behaviour names are matched by case, so "Fortune" falls back to None and would share its
    // hint key with plain items.
    EXPECT_EQ(ItemAt(5).Behaviour, MobileBankItems::BehaviourE::None);
    EXPECT_FALSE(ItemAt(2).WasHintViewed(Player));
    ItemAt(2).SetHintViewed(Player);
    // The key holds the behaviour and not the item id, so viewing the hint of one fortune item
    // covers the others with that behaviour.
    EXPECT_EQ(Player.Sent.back(), (std::pair<std::string, std::string>{"HintViewed-fortune", "1"}));
    Player.Values["HintViewed-fortune"] = "1";
    EXPECT_TRUE(ItemAt(2).WasHintViewed(Player));
    Player.Values["HintViewed-None"] = "true";
    // "1" is the value that marks a hint as viewed; "true" does not count.
    EXPECT_FALSE(ItemAt(1).WasHintViewed(Player));

    EXPECT_EQ(ItemAt(1).GetLootboxScreenType(), ScreenType::Lootbox);
    EXPECT_EQ(ItemAt(2).GetLootboxScreenType(), ScreenType::LuckChestPurchasePopup);
    EXPECT_EQ(ItemAt(3).GetLootboxScreenType(), ScreenType::ReplacementChestPurchasePopup);
    EXPECT_EQ(ItemAt(4).GetLootboxScreenType(), ScreenType::ChoiceChestPurchasePopup);

    // Reads the item through its base interface, as code handling mixed bank items would; this
    // item is no offer and has no ad price.
    const IBankItem& bankItem = ItemAt(2);
    EXPECT_EQ(bankItem.ItemId(), 2);
    EXPECT_EQ(bankItem.ItemTitle(), "Item 2");
    EXPECT_EQ(bankItem.Bonus(), Content.Bonuses()->Find(1));
    EXPECT_TRUE(bankItem.IsMobileBankItem());
    EXPECT_EQ(bankItem.AsMobileBankItem(), &ItemAt(2));
    EXPECT_FALSE(bankItem.IsOffer());
    EXPECT_EQ(bankItem.AdPrice(), nullptr);
}

TEST_F(BankItemsTest, FlagsAndBankSwitchesRead) {
    AddItems({Item(1, 0, Gems(1)), Obj({{"id", 2}, {"flagInterface", 3}}), Obj({{"id", 3}, {"flagInterface", 1}})});
    EXPECT_FALSE(ItemAt(1).FlagInterfaceBestPrice());
    // A flagInterface of 3 means profitable and 1 means best price. For 1 the profitable flag must
    // stay false, and a row without the key is not marked best price.
    EXPECT_TRUE(ItemAt(2).FlagInterfaceProfitable());
    EXPECT_TRUE(ItemAt(3).FlagInterfaceBestPrice());
    EXPECT_FALSE(ItemAt(3).FlagInterfaceProfitable());
    // The bank table is given as a single object, not as rows with ids. The number 1 reads as
    // true, and the absent switch reads as false.
    Content.AddFileBinary("mobileBank", Encode(Obj({{"id", 1}, {"bankDisabledForAll", 1}})));
    EXPECT_TRUE(Content.MobileBank()->BankDisabledForAll);
    EXPECT_FALSE(Content.MobileBank()->BankDisabled);
}

}  // namespace
}  // namespace ServerData
