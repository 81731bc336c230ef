/*
 * Checks how UserInfo loads preferences, resets, picks a deck, changes money and follows the
 * server's key-value object. Each test builds its own UserInfo, and preferences come from a small
 * in-memory reader. Several tests run a table of cases: the money cases share one balance and
 * depend on their order, while the deck and account deletion cases each open a new log capture, so
 * that warnings are counted per case.
 */
#include "data/profile/user_info.h"

#include <gtest/gtest.h>

#include "core/amf/amf.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "platform/log/log_capture.h"
#include "platform/random/generator.h"

namespace ORV::Data {
namespace {

using Testing::Obj;

// Hands Initialize whatever Stored holds at that moment. Leaving it empty plays a player with no
// saved preferences.
class StoredPrefs final : public IPrefsDataReader {
public:
    std::optional<PrefsData> Stored;
    std::optional<PrefsData> GetPrefsData() const override { return Stored; }
};

TEST(UserInfoTest, InitializeKeepsStoredRecordAndReplacesAForeignLanguage) {
    StoredPrefs prefs;
    prefs.Stored = PrefsData{};
    prefs.Stored->Lang = "de";
    prefs.Stored->ViewedCardIds = std::vector<std::int32_t>{4};
    UserInfo user;
    // The stored record says "de" and the caller passes "ru": the passed language must win while
    // the viewed card ids survive.
    user.Initialize(&prefs, "ru");
    EXPECT_EQ(user.PrefsData.Lang, std::optional<std::string>("ru"));
    EXPECT_EQ(user.PrefsData.ViewedCardIds, PrefsData::IdList(std::vector<std::int32_t>{4}));
    // The stored record never set this list, so Initialize has to create it.
    ASSERT_TRUE(user.PrefsData.ViewedTipIds);

    UserInfo first;
    prefs.Stored.reset();
    first.Initialize(&prefs, "en");
    EXPECT_EQ(first.PrefsData.Lang, std::optional<std::string>("en"));
    EXPECT_TRUE(first.PrefsData.HighlightedLeagues && first.PrefsData.HighlightedLeagues->empty());
}

TEST(UserInfoTest, ResetMakesAFreshPlayerNamedAfterItsId) {
    // A fixed seed makes the fifty ids drawn below the same on every run.
    Platform::Random::Generator random(7);
    UserInfo user;
    user.WinCount.SetValue(5);
    user.IsMusicOn.SetValue(false);
    user.AvailCards.push_back(std::make_shared<CardInfo>());
    user.PrefsData.Lang = "ru";
    for (int i = 0; i < 50; ++i) {
        user.Reset(random);
        ASSERT_GE(user.Id.Value(), 1000);
        ASSERT_LE(user.Id.Value(), 9999);
        ASSERT_EQ(user.Nick.Value(), "Player" + std::to_string(user.Id.Value()));
    }
    EXPECT_EQ(user.WinCount.Value(), 0);
    EXPECT_TRUE(user.IsMusicOn.Value());
    EXPECT_TRUE(user.AvailCards.empty());
    ASSERT_EQ(user.Decks.size(), 1u);
    EXPECT_TRUE(user.Decks[0].Cards.empty());
    EXPECT_EQ(user.PrefsData, PrefsData{});
}

TEST(UserInfoTest, CurrentDeckIsBoundsChecked) {
    UserInfo user;
    // The decks are sized before their addresses go into the table, since a later resize could
    // move them.
    user.Decks.resize(2);
    struct Case {
        std::int32_t Index;
        const DeckInfo* Expected;
    };
    // With two decks, index 2 is the first one past the end. Both bad indexes expect a null deck
    // and exactly one warning.
    const Case cases[] = {{0, &user.Decks[0]}, {1, &user.Decks[1]}, {-1, nullptr}, {2, nullptr}};
    for (const Case& c : cases) {
        Platform::LogCapture log;
        user.DeckIndex.SetValue(c.Index);
        EXPECT_EQ(user.Deck(), c.Expected) << c.Index;
        EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).size(), c.Expected ? 0u : 1u);
    }
}

TEST(UserInfoTest, MoneyNeverGoesNegativeAndUnknownCodesAreIgnored) {
    UserInfo user;
    user.Money[2] = std::make_unique<Platform::Reactive::ReactiveProperty<std::int32_t>>(100);
    struct Case {
        bool Spend;
        std::int32_t Code, Amount, Expected;
    };
    // The balance carries over from case to case: 100 - 30 = 70, then 500 is more than is left and
    // gives 0, then 40. Code 9 has no entry and leaves 40, the large gain stops at INT32_MAX, and
    // spending -5 must not act as a gain or a loss.
    const Case cases[] = {{true, 2, 30, 70},  {true, 2, 500, 0},        {false, 2, 40, 40},
                          {true, 9, 10, 40},  {false, 2, INT32_MAX, INT32_MAX}, {true, 2, -5, INT32_MAX}};
    for (const Case& c : cases) {
        const MoneyCount money(c.Code, nullptr, c.Amount);
        c.Spend ? user.SpendMoney(money) : user.AddMoney(money);
        EXPECT_EQ(user.Money[2]->Value(), c.Expected) << c.Code << " " << c.Amount;
    }
}

TEST(UserInfoTest, KeyValueFollowsTheServerObjectAndKeepsEqualEntries) {
    UserInfo user;
    user.UpdateKeyValue(Obj({{"a", "1"}, {"b", "2"}}), 0);
    // The address is kept to show that an unchanged entry stays the same string object, which
    // clearing and refilling the map would not guarantee.
    const std::string* before = &user.KeyValue.at("a");
    user.UpdateKeyValue(Obj({{"a", "1"}, {"c", "3"}}), 0);
    EXPECT_EQ(user.KeyValue, (std::map<std::string, std::string, std::less<>>{{"a", "1"}, {"c", "3"}}));
    EXPECT_EQ(&user.KeyValue.at("a"), before);
    // A value that is not an object counts as having no entries, so the map empties.
    user.UpdateKeyValue(Amf(5), 0);
    EXPECT_TRUE(user.KeyValue.empty());
}

TEST(UserInfoTest, AccountDeletionTimeFromTheStoredRequest) {
    const Platform::DateTime none;
    struct Case {
        const char* Text;
        Platform::DateTime Expected;
        std::size_t Warnings;
    };
    // The delay of 86400 seconds is added to the stored start, so 1700000000 becomes 1700086400.
    // Text that is not a plain number, "17e8" included, and a number far out of range give no time
    // and one warning.
    const Case cases[] = {
        {"", none, 0},
        {"1700000000", Project::Utils::CreateFromUnixTime(1700000000.0 + 86400), 0},
        {"soon", none, 1},
        {"17e8", none, 1},
        {"-99999999999999999", none, 1},
    };
    for (const Case& c : cases) {
        Platform::LogCapture log;
        UserInfo user;
        user.UpdateKeyValue(Obj({{"AccountDeleteStart", c.Text}}), 86400);
        EXPECT_EQ(user.AccountDeletionTime, c.Expected) << c.Text;
        EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).size(), c.Warnings) << c.Text;
    }
    UserInfo absent;
    absent.UpdateKeyValue(Obj({{"x", "1"}}), 86400);
    EXPECT_EQ(absent.AccountDeletionTime, none);
}

}  // namespace
}  // namespace ORV::Data
