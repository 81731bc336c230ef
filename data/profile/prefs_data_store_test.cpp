/*
 * Takes a preferences record along its whole way: written as text, stored, read again, its paired
 * lists cut to fit and its missing parts filled in. Tests of storage go through Preferences on a
 * temporary file, while tests of the text or the fix-ups call the static Parse, Write and Complete
 * directly. The round trips compare whole records, so a field lost on the way makes them unequal.
 */
#include "data/profile/prefs_data_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/engine/preferences.h"
#include "platform/log/log_capture.h"

namespace ORV::Data {
namespace {

// The file name joins the running test's name with the process id, so tests run in parallel
// processes do not read each other's preferences. Removing a file that does not exist is no error,
// which suits the tests that store nothing.
class PrefsDataStoreTest : public ::testing::Test {
protected:
    std::filesystem::path _file =
        std::filesystem::temp_directory_path() /
        ("prefs_data_store_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()) + ".json");
    void TearDown() override { std::filesystem::remove(_file); }
};

// Both paired lists have equal lengths here, two and two, one and one; otherwise reading would cut
// them and the round trip would not compare equal. The empty list, the repeated 4 and the negative
// time must come back unchanged.
PrefsData Filled() {
    PrefsData data;
    data.HighlightedCardIds = std::vector<std::int32_t>{3, 1};
    data.ViewedCardIds = std::vector<std::int32_t>{1, 2, 3};
    data.CardVideoExpanded = std::vector<std::int32_t>{};
    data.ViewedQuestsIds = std::vector<std::int32_t>{4, 4, 2};
    data.QuestResetType = std::vector<std::int32_t>{1, 2};
    data.QuestResetTimeByType = std::vector<std::int32_t>{1700000000, -5};
    data.HighlightedLeagues = std::vector<std::int32_t>{7};
    data.ViewedTipIds = std::vector<std::int32_t>{9};
    data.LastHighlightedFightNumber = 12;
    data.Lang = "ru";
    data.StorageHasBeenNotEmpty = true;
    data.OffersDisplayResetTimeId = std::vector<std::int32_t>{30};
    data.OffersDisplayResetTime = std::vector<std::int32_t>{1700003600};
    data.FightConfiguratorData = FightConfiguratorData{{{5, 1}, {6, 2}}, {{8, 0}}, 3, 4};
    return data;
}

TEST_F(PrefsDataStoreTest, WrittenRecordReadsBackEqualAfterAFreshOpen) {
    {
        // The inner scope destroys the first Preferences before the second opens the same file, so
        // the record has to come from disk and not from memory.
        Platform::Engine::Preferences preferences(_file);
        PrefsDataStore(preferences).Save(Filled());
    }
    Platform::Engine::Preferences reopened(_file);
    EXPECT_EQ(PrefsDataStore(reopened).GetPrefsData(), Filled());
}

TEST_F(PrefsDataStoreTest, NothingStoredOrUnreadableTextGivesNoRecord) {
    Platform::Engine::Preferences preferences(_file);
    const PrefsDataStore store(preferences);
    EXPECT_EQ(store.GetPrefsData(), std::nullopt);
    Platform::LogCapture log;
    // Each text fails at its own point: nothing at all, an unclosed object, a list at the root,
    // three members of the wrong type, and a number far outside the 32-bit range.
    for (const char* text : {"", "{", "[1,2]", "{\"ViewedCardIds\":\"x\"}", "{\"Lang\":3}",
                             "{\"FightConfiguratorData\":[1]}", "{\"ViewedCardIds\":[1.5e20]}"}) {
        preferences.SetString(PrefsDataStore::Key, text);
        EXPECT_EQ(store.GetPrefsData(), std::nullopt) << text;
    }
    // The brackets are balanced but 32000 deep, so reading must end in a refusal without
    // exhausting the stack.
    preferences.SetString(PrefsDataStore::Key, "{\"ViewedCardIds\":" + std::string(32000, '[') + std::string(32000, ']') + "}");
    EXPECT_EQ(store.GetPrefsData(), std::nullopt);
}

TEST_F(PrefsDataStoreTest, MissingMembersStayAbsentAndEmptyLangIsKept) {
    const auto data = PrefsDataStore::Parse(R"({"Lang":"","ViewedCardIds":[2]})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Lang, std::optional<std::string>(""));
    EXPECT_EQ(data->ViewedCardIds, PrefsData::IdList(std::vector<std::int32_t>{2}));
    EXPECT_FALSE(data->ViewedTipIds);
    EXPECT_FALSE(data->FightConfiguratorData);
    EXPECT_EQ(PrefsDataStore::Parse("{}")->Lang, std::nullopt);
}

TEST_F(PrefsDataStoreTest, PairedListsOfUnequalLengthAreCutToTheShorterWithAWarning) {
    Platform::LogCapture log;
    // A missing partner counts as length 0: OffersDisplayResetTime is not in the text, so its two
    // ids are cut to none and both lists come back present but empty.
    const auto data = PrefsDataStore::Parse(
        R"({"QuestResetType":[1,2,3],"QuestResetTimeByType":[10],"OffersDisplayResetTimeId":[4,5]})");
    ASSERT_TRUE(data);
    EXPECT_EQ(*data->QuestResetType, std::vector<std::int32_t>{1});
    EXPECT_EQ(*data->QuestResetTimeByType, std::vector<std::int32_t>{10});
    EXPECT_EQ(*data->OffersDisplayResetTimeId, std::vector<std::int32_t>{});
    EXPECT_EQ(*data->OffersDisplayResetTime, std::vector<std::int32_t>{});
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{
                  "Stored preferences: QuestResetType has 3 entries, QuestResetTimeByType 1; both cut to 1",
                  "Stored preferences: OffersDisplayResetTimeId has 2 entries, OffersDisplayResetTime 0; both cut to 0"}));
}

TEST_F(PrefsDataStoreTest, CompleteCreatesMissingListsAndPicksALanguage) {
    struct Case {
        std::optional<std::string> Lang;
        std::string Expected;
    };
    // The language match is exact: "RU" is not "ru" and falls back to the system language, as an
    // empty or absent one does.
    const Case cases[] = {{std::nullopt, "en"}, {"", "en"}, {"de", "en"}, {"ru", "ru"}, {"en", "en"}, {"RU", "en"}};
    for (const Case& c : cases) {
        PrefsData data;
        data.Lang = c.Lang;
        PrefsDataStore::Complete(data, "en");
        EXPECT_EQ(data.Lang, std::optional<std::string>(c.Expected));
    }
    PrefsData first;
    PrefsDataStore::Complete(first, "ru");
    for (const auto* list : {&first.HighlightedCardIds, &first.ViewedCardIds, &first.CardVideoExpanded,
                             &first.ViewedQuestsIds, &first.QuestResetType, &first.QuestResetTimeByType,
                             &first.HighlightedLeagues, &first.ViewedTipIds, &first.OffersDisplayResetTimeId,
                             &first.OffersDisplayResetTime}) {
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(*list);
        EXPECT_TRUE((*list)->empty());
    }
    EXPECT_EQ(first.FightConfiguratorData, FightConfiguratorData{});
    EXPECT_EQ(first.Lang, std::optional<std::string>("ru"));
    EXPECT_FALSE(first.BattlePassProgressShown || first.StorageEmptyWarningShown || first.StorageHasBeenNotEmpty);
}

TEST_F(PrefsDataStoreTest, CorruptedStoreReadsAsNothingAndTheNextSaveRepairsIt) {
    Platform::Engine::Preferences preferences(_file);
    PrefsDataStore store(preferences);
    store.Save(Filled());
    Platform::LogCapture log;
    // The text breaks off inside a list; the ids 1 and 2 already read must not surface as a
    // partial record.
    preferences.SetString(PrefsDataStore::Key, R"({"ViewedCardIds":[1,2)");
    EXPECT_EQ(store.GetPrefsData(), std::nullopt);
    PrefsData fresh;
    PrefsDataStore::Complete(fresh, "en");
    store.Save(fresh);
    EXPECT_EQ(store.GetPrefsData(), fresh);
}

TEST_F(PrefsDataStoreTest, WrittenTextIsAscii) {
    PrefsData data;
    // A two-byte UTF-8 letter followed by 0xFF, a byte that UTF-8 does not use. Only the ASCII
    // range and readability are checked, since the language itself does not survive the
    // replacement.
    data.Lang = "r\xc3\xbc\xff";
    const std::string text = PrefsDataStore::Write(data);
    for (const char c : text) EXPECT_LE(static_cast<unsigned char>(c), 0x7F);
    EXPECT_TRUE(PrefsDataStore::Parse(text));
}

}  // namespace
}  // namespace ORV::Data
