// The content store: the table file format, failed files, updates in place, lazy loading and
// Preload, phrases and times, value paths with their log lines, and the league, castle and
// platform look-ups.

#include "data/storage/storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "core/env/formula_manager.h"
#include "core/utils/md5.h"
#include "data/content/test_amf.h"
#include "data/storage/bind_storage.h"
#include "data/storage/config_file.h"
#include "data/storage/storage_data_manager.h"
#include "data/tables/app_settings.h"
#include "data/tables/battle_tables.h"
#include "data/tables/bots.h"
#include "data/tables/card_rarity.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "data/tables/castle_settings.h"
#include "data/tables/game_settings.h"
#include "data/tables/leagues.h"
#include "data/tables/bonuses.h"
#include "data/tables/daily_rewards.h"
#include "data/tables/lootboxes.h"
#include "data/tables/mobile_bank.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/money_type.h"
#include "data/tables/pending_rows.h"
#include "data/tables/platforms.h"
#include "data/tables/skills.h"
#include "data/tables/effect_cells.h"
#include "data/tables/text_tables.h"
#include "platform/di/di_container.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Data;
using namespace ORV::Data::Testing;
using Platform::LogLevel;

// Feeds stores small AMF values built by hand, either as a tree or encoded to bytes, and checks
// the rows, texts, numbers and log lines that come out. Most tests add files directly with
// AddFileBinary; the loading tests put a manifest and an in-memory loader behind the store, and
// the pack tests write real files to a temporary folder for LocalStorageDataManager. Where log
// lines are compared, the LogCapture is created before the calls that write them.
Amf Phrase(int id, const char* code, const char* title) { return Obj({{"id", id}, {"code", code}, {"title", title}}); }

TEST(StorageFormat, RegistersFiftyTablesInRegistryOrder) {
    Storage storage;
    ASSERT_EQ(storage.Types().size(), 50u);
    // Positions are pinned as well as names, because Preload and the dump follow this order.
    EXPECT_EQ(storage.Types()[0].Identifier, "moneyTypes");
    EXPECT_EQ(storage.Types()[13].Identifier, "phrases");
    EXPECT_EQ(storage.Types()[28].FieldName, "_tests");
    EXPECT_EQ(storage.Types()[28].ObjectsValue, Objects::Tests);
    // The number behind the enumerator is pinned too, so a change to how it is assigned fails
    // here.
    EXPECT_EQ(static_cast<int>(Objects::Tests), -683604779);
    EXPECT_TRUE(storage.Types()[32].IsSingle);
    EXPECT_EQ(storage.Types()[49].Identifier, "coreSettings");
    // With no file added and no manifest set, both kinds of accessor return null.
    EXPECT_EQ(storage.Phrases(), nullptr);
    EXPECT_EQ(storage.Settings(), nullptr);
}

TEST(StorageFormat, IdTablesReadTheKeyedPartInFileOrderAndARowWithoutIdIsRowZero) {
    Storage storage;
    Amf file = Rows({Phrase(5, "b", "B"), Obj({{"code", "none"}}), Phrase(2, "a", "A")});
    // This row goes to the dense part of the array, beside the keyed rows. Its id 9 must not show
    // up among the ids below.
    file.Add(Phrase(9, "dense", "ignored"));
    storage.AddFileBinary("phrases", Encode(file));
    ASSERT_NE(storage.Phrases(), nullptr);
    // The order 5, 0, 2 is that of the file, not sorted. The middle row has no id and is stored
    // under 0, so a second such row would share that place.
    EXPECT_EQ(storage.Phrases()->Ids(), (std::vector<int>{5, 0, 2}));
    EXPECT_EQ(storage.Phrases()->Find(0)->Code, "none");
}

TEST(StorageFormat, ShapesOtherThanKeyedRows) {
    Platform::LogCapture log;
    Storage storage;
    // A dense list is refused outright, and the table stays absent rather than becoming empty.
    EXPECT_THROW(storage.AddFileBinary("phrases", List({Phrase(1, "a", "A")})), ContentError);
    EXPECT_EQ(storage.Phrases(), nullptr);

    // A value that is no array at all is treated differently from a list: it logs an error, throws
    // nothing and leaves a table that exists but has no rows.
    storage.AddFileBinary("phrases", Amf(7));
    ASSERT_NE(storage.Phrases(), nullptr);
    EXPECT_TRUE(storage.Phrases()->Empty());
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Try to iterator for not array amf"});

    // A name the registry doesn't know is passed over with an info line, so a pack may carry files
    // this store has no table for.
    storage.AddFileBinary("nothing", Obj({}));
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Storage type for file nothing not found"});

    // A single-row table takes the object itself as its row, without a level of ids around it.
    storage.AddFileBinary("tipsSettings", Obj({{"id", 1}, {"duration", 4}}));
    EXPECT_EQ(storage.TipsSettings()->Duration, 4);
}

TEST(StorageFormat, BytesThatAreNoWholeAmfValueFailTheFileAndAddNothing) {
    const std::vector<std::uint8_t> good = Encode(Rows({Phrase(1, "a", "A"), Phrase(2, "b", "B")}));
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0x04);
    // The inputs are no bytes, two lone bytes, the good file without its last three bytes, and the
    // good file with one byte left over after a complete value.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {}, {0x09}, {0x11}, std::vector<std::uint8_t>(good.begin(), good.end() - 3), trailing};
    for (const auto& bytes : bad) {
        Platform::LogCapture log;
        Storage storage;
        try {
            storage.AddFileBinary("phrases", bytes);
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("phrases"), std::string::npos);
        }
        // The cut file still holds its first row whole, yet no table may appear: a file that
        // doesn't decode to its end adds none of its rows.
        EXPECT_EQ(storage.Phrases(), nullptr) << bytes.size();
    }
}

TEST(StorageUpdates, ANewerFileUpdatesRowsInPlace) {
    Storage storage;
    storage.AddFileBinary("phrases", Rows({Phrase(1, "a", "A"), Phrase(2, "b", "B")}));
    // The pointer is taken before the update and compared after it. Code that holds on to a row
    // relies on updates rewriting that same object.
    const ServerData::Phrases* first = storage.Phrases()->Find(1);
    // Row 3 comes twice, on either side of row 1, which shows that a repeated id rewrites its row
    // and keeps one position.
    storage.AddFileBinary("phrases", Rows({Obj({{"id", 3}, {"code", "c"}}), Obj({{"id", 1}, {"code", "a2"}}),
                                           Obj({{"id", 3}, {"code", "c2"}})}));
    const auto* table = storage.Phrases();
    EXPECT_EQ(table->Find(1), first);                            // the same row object
    EXPECT_EQ(first->Code, "a2");
    EXPECT_EQ(first->Title, "");                                 // a missing key resets
    EXPECT_EQ(table->Find(2)->Code, "b");                        // rows missing from the newer file stay
    EXPECT_EQ(table->Find(3)->Code, "c2");                       // the later of two entries wins
    EXPECT_EQ(table->Ids(), (std::vector<int>{1, 2, 3}));        // positions kept, new ids appended
}

TEST(StorageUpdates, ARowThatCantBeBuiltIsLoggedAndPassedOnKeepingEarlierRows) {
    Platform::LogCapture log;
    Storage storage;
    // Row 4 is sound. Row 5 gives its cards as an object with keys where a list of ids is
    // expected, so building it fails and the exception leaves AddFileBinary.
    EXPECT_THROW(storage.AddFileBinary("leagues", Rows({Obj({{"id", 4}}), Obj({{"id", 5}, {"cards", Obj({{"k", 1}})}})})),
                 ContentError);
    // Rows built before the failing one remain, unlike a file whose bytes don't decode, which
    // leaves no table. A caller that catches the error may therefore see a partly filled table.
    EXPECT_EQ(storage.Leagues()->Ids(), std::vector<int>{4});
    ASSERT_FALSE(log.Texts(LogLevel::Error).empty());
    EXPECT_EQ(log.Texts(LogLevel::Error)[0],
              "Storage.CreateObject exception [file: leagues, entityId: 5]\nId list _Cards is written with keys");
}

TEST(StorageUpdates, UnknownTagsAreLoggedOncePerTableRowAndField) {
    Platform::LogCapture log;
    Storage storage;
    // Three entries carry an unknown tag and the file is added twice, so there are six occasions
    // to log but only two lines: one for row 1 and one for row 2. The entry without a choice logs
    // nothing.
    const Amf file = Rows({Obj({{"id", 1}, {"bundle", List({Obj({{"choice", "One"}}), Obj({{"choice", "One"}})})}}),
                           Obj({{"id", 2}, {"bundle", List({Obj({{"choice", "x"}}), Obj({})})}})});
    storage.AddFileBinary("test", file);
    storage.AddFileBinary("test", file);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Unknown choice \"One\" of Bundle in test[1]",
                                                                    "Unknown choice \"x\" of Bundle in test[2]"}));
}

// A loader over bytes in memory that counts its reads and fails where told.
class MemoryManager final : public IStorageDataManager {
public:
    // Keyed by the entry's name without its extension. A name missing here makes at() throw
    // std::out_of_range.
    std::map<std::string, std::vector<std::uint8_t>> Files;
    std::vector<std::string> Reads;
    void AddTemplate(Storage& storage, const FileInfo& entry) override {
        // Recorded before the bytes are looked up or decoded, so a read that fails is counted as
        // well.
        Reads.push_back(entry.Name);
        storage.AddFileBinary(entry.Name, Files.at(entry.Name));
    }
};

// Entries keep the order of the names given. MemoryManager looks files up by Name alone; Path is
// filled in the form a pack's manifest gives, "phrases.amf" for "phrases".
std::shared_ptr<ConfigFile> Manifest(std::initializer_list<const char*> names) {
    auto config = std::make_shared<ConfigFile>();
    for (const char* name : names) {
        FileInfo info;
        info.Name = name;
        info.Path = std::string(name) + ".amf";
        info.Place = FileInfo::FilePlace::Internal;
        config->Files.push_back(info);
    }
    return config;
}

TEST(StorageLoading, TablesLoadLazilyOnceThroughTheManifest) {
    Storage storage;
    auto manager = std::make_shared<MemoryManager>();
    manager->Files["phrases"] = Encode(Rows({Phrase(1, "a", "A")}));
    storage.AddFileBinary("skills", Rows({}));
    EXPECT_EQ(storage.Phrases(), nullptr);  // no manifest: absent stays absent
    // The manifest arrives after Phrases() has already returned null once, so an earlier miss must
    // not be remembered.
    storage.SetConfigFile(Manifest({"phrases"}), manager);
    EXPECT_EQ(storage.Phrases()->Count(), 1u);
    EXPECT_EQ(storage.Phrases()->Count(), 1u);
    EXPECT_EQ(storage.Tips(), nullptr);  // not in the manifest
    // Two calls of Phrases() cost one read, and Tips(), which the manifest doesn't list, never
    // reaches the loader.
    EXPECT_EQ(manager->Reads, std::vector<std::string>{"phrases"});
}

TEST(StorageLoading, PreloadReadsOneTablePerFrameAndStopsAtTheFirstFailure) {
    Storage storage;
    auto manager = std::make_shared<MemoryManager>();
    manager->Files["platforms"] = Encode(Rows({Obj({{"id", 1}})}));
    // These bytes are no whole value, so the load of cards fails. Phrases has no bytes at all and
    // would fail in another way if Preload went on to it.
    manager->Files["cards"] = {0x09, 0x05};
    storage.SetConfigFile(Manifest({"platforms", "cards", "phrases"}), manager);
    std::vector<std::string> errors;
    // A failure goes to this callback instead of being thrown out of MoveNext, which then returns
    // false and ends the loop.
    Platform::Engine::Routine routine = storage.Preload([&](const std::exception& e) { errors.push_back(e.what()); });
    int frames = 0;
    while (routine.MoveNext()) ++frames;
    // A table the manifest doesn't list still takes its frame, so the count follows the registry
    // and not the number of reads: four frames here, but one successful read.
    EXPECT_EQ(frames, 4);  // moneyTypes, platforms, mobileBankItems, languages; then cards fails
    EXPECT_EQ(errors, std::vector<std::string>{"Table file cards is no AMF3 value"});
    EXPECT_EQ(manager->Reads, (std::vector<std::string>{"platforms", "cards"}));

    // Without a manifest there is nothing to read, yet each of the 50 registered tables takes a
    // frame. Nothing fails, so the missing callback is not needed.
    Storage complete;
    Platform::Engine::Routine all = complete.Preload(nullptr);
    frames = 0;
    while (all.MoveNext()) ++frames;
    EXPECT_EQ(frames, 50);
}

TEST(StorageTexts, PhrasesByCode) {
    Storage storage;
    EXPECT_EQ(storage.GetPhrase("x"), "!x!");  // no phrases table
    // The title holds a backslash followed by the letter n, as two characters. GetPhrase has to
    // turn them into a real line break.
    storage.AddFileBinary("phrases", Rows({Phrase(1, "hello", "Hi\\nthere")}));
    // An empty code gives a fixed marker before any look-up matters. For an unknown code, an empty
    // default counts as none and the code comes back between exclamation marks, while "---" is
    // returned as given.
    struct Case {
        const char* Code;
        const char* Default;
        const char* Expected;
    } cases[] = {{"", "", "EMPTY_CODE"}, {"hello", "", "Hi\nthere"}, {"nope", "", "!nope!"}, {"nope", "---", "---"}};
    for (const Case& c : cases) EXPECT_EQ(storage.GetPhrase(c.Code, c.Default), c.Expected) << c.Code;
}

TEST(StorageTexts, ANewerPhrasesFileIsSeenAtOnce) {
    Storage storage;
    storage.AddFileBinary("phrases", Rows({Phrase(1, "hello", "Hi")}));
    // This read before the update matters: an index by code built for it and then kept would miss
    // "bye" after the second file.
    EXPECT_EQ(storage.GetPhrase("hello"), "Hi");
    storage.AddFileBinary("phrases", Rows({Phrase(1, "hello", "Hey"), Phrase(2, "bye", "Bye")}));
    EXPECT_EQ(storage.GetPhrase("hello"), "Hey");
    EXPECT_EQ(storage.GetPhrase("bye"), "Bye");
}

TEST(StorageTexts, FormattedTimesAndBattleErrors) {
    Storage storage;
    // The unit letters come from the phrases table, so without these rows the formatted times
    // would show missing-phrase markers.
    storage.AddFileBinary("phrases", Rows({Phrase(1, "localized_time_d", "d"), Phrase(2, "localized_time_h", "h"),
                                           Phrase(3, "localized_time_m", "m"), Phrase(4, "localized_time_s", "s"),
                                           Phrase(5, "battle_network_error", "net"),
                                           Phrase(6, "Coop_matching_error", "coop")}));
    // The two largest units are shown, starting at the first that isn't zero. One day, 2 hours and
    // 3 minutes gives "1d 2h " without the minutes, and a zero second unit stays, as in "2d 0h ".
    // Minutes and seconds are padded to two digits, and the hours form alone has no space at its
    // end.
    struct Case {
        Platform::TimeSpan Span;
        const char* Expected;
    } cases[] = {{Platform::TimeSpan(1, 2, 3, 0), "1d 2h "}, {Platform::TimeSpan(0, 2, 3, 0), "2h 03m"},
                 {Platform::TimeSpan(0, 0, 3, 4), "03m 04s "}, {Platform::TimeSpan(2, 0, 0, 0), "2d 0h "}};
    for (const Case& c : cases) EXPECT_EQ(storage.GetFormattedTime(c.Span), c.Expected);
    EXPECT_EQ(storage.GetBattleErrorDescription(BattleErrorType::Unknown), "net");
    // The value 9 falls back to the same network text as Unknown, so an unexpected code still
    // gives a message.
    EXPECT_EQ(storage.GetBattleErrorDescription(static_cast<BattleErrorType>(9)), "net");
    EXPECT_EQ(storage.GetBattleErrorDescription(BattleErrorType::CoopMatchingError), "coop");
}

TEST(StorageValues, PathsAndTheirLogLines) {
    Storage storage;
    // The title is text that reads as a number, to show that a path ending in a string is
    // converted.
    storage.AddFileBinary("leagues", Rows({Obj({{"id", 3}, {"rating", 250}, {"title", "12.5"}})}));
    // Row 1 refers to league 3, which lets a path step through the reference:
    // tips.1.leagueId.rating ends at that league's 250.
    storage.AddFileBinary("tips", Rows({Obj({{"id", 1}, {"leagueId", 3}})}));
    storage.AddFileBinary("tipsSettings", Obj({{"duration", 4}}));
    // Each case gives the path, the expected result and the exact log lines. Member names match in
    // any letter case, as RATING shows. A bare table name gives the default in silence, while
    // other failures log where the walk stopped; cards, which was never added, also logs an
    // attempt to load it.
    struct Case {
        const char* Path;
        float Value;
        std::vector<std::string> Errors;
        std::vector<std::string> Infos;
    } cases[] = {
        {"leagues.3.RATING", 250, {}, {}},
        {"tips.1.leagueId.rating", 250, {}, {}},
        {"leagues.3.title", 12.5f, {}, {}},
        {"leagues", -1, {}, {}},
        {"nothing.3.rating", -1, {"#storage# Dictionary nothing not found at nothing.3.rating"}, {}},
        {"cards.3.hp", -1, {"#storage# Dictionary cards not initialized at cards.3.hp"},
         {"#storage# Try init dictionary cards at cards.3.hp"}},
        {"leagues.x.rating", -1, {"#storage# Row id \"x\" is no integer at leagues.x.rating"}, {}},
        {"tipsSettings.1.duration", -1, {"#storage# Dictionary tipsSettings is a single row at tipsSettings.1.duration"}, {}},
        {"leagues.4.rating", -1, {"#storage# Entry #4 not found into dictionary leagues at leagues.4.rating"}, {}},
        {"leagues.3.hp", -1, {"#storage# Key [hp] not found at leagues.3"}, {}},
        {"tips.1.LeagueId.nope", -1, {"#storage# Key [nope] not found at tips.1.LeagueId"}, {}},
        {"leagues.3.rating.more", -1, {"#storage# Value at leagues.3.rating has no member [more] in leagues.3.rating.more"}, {}},
        {"leagues.3.cards", -1, {"#storage# value is no number at leagues.3.cards"}, {}},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of one path out of the comparison for the
        // next.
        Platform::LogCapture log;
        // The default is -1, a value no row here holds, so a failed path can't be mistaken for a
        // number that was read.
        EXPECT_FLOAT_EQ(storage.FloatValueByPath(c.Path, -1), c.Value) << c.Path;
        EXPECT_EQ(log.Texts(LogLevel::Error), c.Errors) << c.Path;
        EXPECT_EQ(log.Texts(LogLevel::Info), c.Infos) << c.Path;
    }
    // The text "12.5" gives 12 as an integer, so the fraction is dropped without an error.
    EXPECT_EQ(storage.IntValueByPath("leagues.3.title", 0), 12);
    EXPECT_EQ(storage.IntValueByPath("leagues.3.rating", 0), 250);
}

TEST(StorageValues, FormulasReadContentThroughTheStore) {
    auto storage = std::make_shared<Storage>();
    storage->AddFileBinary("leagues", Rows({Obj({{"id", 3}, {"rating", 250}})}));
    ORV::Project::FormulaManager formulas;
    formulas.SetStorage(storage);
    Platform::LogCapture log;
    // The formula takes the dotted name as a path into the store, reads 250 and doubles it to 500.
    EXPECT_FLOAT_EQ(formulas.Calc("leagues.3.rating * 2"), 500);
}

TEST(StorageLookups, LeaguesByRatingAndCard) {
    Storage storage;
    EXPECT_EQ(storage.FindLeagueByRating(5), nullptr);
    // Leagues 2 and 3 share the rating 100, and the league with the highest rating comes first in
    // the file, so file order alone can't produce the expected result.
    storage.AddFileBinary("leagues", Rows({Obj({{"id", 1}, {"rating", 300}, {"cards", List({7})}}),
                                           Obj({{"id", 2}, {"rating", 100}}), Obj({{"id", 3}, {"rating", 100}})}));
    std::vector<int> order;
    for (const auto* league : storage.SortedLeagues()) order.push_back(league->Id);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    // The look-up takes the first league in sorted order whose rating is at least the one asked
    // for: 100 gives league 2, the first of the tied pair, and 101 moves on to league 1 at 300. A
    // rating above them all, such as 999, gives the last league.
    EXPECT_EQ(storage.FindLeagueByRating(100)->Id, 2);
    EXPECT_EQ(storage.FindLeagueByRating(101)->Id, 1);
    EXPECT_EQ(storage.FindLeagueByRating(999)->Id, 1);
    EXPECT_EQ(storage.FindLeagueByCardId(7)->Id, 1);
    // No league lists card 8, yet the answer is a league and not null, so the result alone doesn't
    // tell a caller that the card was found.
    EXPECT_EQ(storage.FindLeagueByCardId(8)->Id, 1);

    // A newer leagues file reorders at once; another store keeps its own order.
    storage.AddFileBinary("leagues", Rows({Obj({{"id", 1}, {"rating", 50}})}));
    // The new rating 50 is below the 100 of leagues 2 and 3, which stay from the earlier file, so
    // league 1 moves from last to first.
    EXPECT_EQ(storage.SortedLeagues().front()->Id, 1);
    Storage other;
    EXPECT_TRUE(other.SortedLeagues().empty());
}

TEST(StorageLookups, CastleHitPointsByLevel) {
    Storage storage;
    // Without castle settings the answer is 0 rather than a failure.
    EXPECT_EQ(storage.CastleHPForLevel(1), 0);
    storage.AddFileBinary("castleSettings", Obj({{"levels", List({Obj({{"level", 1}, {"hp", 100}}),
                                                                  Obj({{"level", 3}, {"hp", 300}})})}}));
    // The first listed level at or above the one asked for decides. Level 0 takes the entry of
    // level 1, level 2 has no entry and takes that of level 3, and level 9 lies past the end and
    // keeps the last one.
    EXPECT_EQ(storage.CastleHPForLevel(0), 100);
    EXPECT_EQ(storage.CastleHPForLevel(2), 300);
    EXPECT_EQ(storage.CastleHPForLevel(9), 300);
}

class RecordingOpener final : public ServerData::ILinkOpener {
public:
    bool AppOpens = false;
    std::vector<std::string> Opened;
    bool TryOpenAppUrl(std::string_view, std::string_view url) override {
        // A link is recorded only when the app is said to open, so Opened lists what was really
        // opened and not what was tried.
        if (AppOpens) Opened.emplace_back(url);
        return AppOpens;
    }
    void OpenUrl(std::string_view url) override { Opened.emplace_back(url); }
};

TEST(StorageLookups, TheRunningPlatformAndItsCommunityPages) {
    Storage storage;
    storage.AddFileBinary("platforms", Rows({Obj({{"id", 1}, {"code", "android"}}),
                                             Obj({{"id", 2}, {"code", "linux"}, {"ruSocialSiteUrl", "ru.site"},
                                                  {"fbSiteUrl", "intl.site"}, {"fbPackageName", "p"},
                                                  {"fbAppUrl", "intl.app"}})}));
    // The row is chosen by its code, so these expectations hold where the running platform is
    // linux.
    const ServerData::Platforms* platform = storage.GetCurrentPlatform();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->Id, 2);
    RecordingOpener opener;
    Platform::LogCapture log;
    // The upper-case code still selects the Russian page, and an empty language falls to the
    // international one. The app refuses to open here, so the web address is used and returned.
    EXPECT_EQ(platform->OpenCommunityPage("RU", opener), "ru.site");
    EXPECT_EQ(platform->OpenCommunityPage("", opener), "intl.site");
    opener.AppOpens = true;
    // Once the app opens, its own address is returned in place of the page's.
    EXPECT_EQ(platform->OpenCommunityPage("en", opener), "intl.app");
    EXPECT_EQ(log.Texts(LogLevel::Info)[0], "[Platforms] OpenCommunityPage: ru.site");
}

TEST(StorageLookups, BaseSkillsPairEachCodeWithItsSkill) {
    Storage storage;
    storage.AddFileBinary("skills", Rows({Obj({{"id", 4}, {"code", "hp"}})}));
    // The row maps skill codes to numbers. The code "gone" has no row in the skills table.
    storage.AddFileBinary("baseSkills", Obj({{"skills", Obj({{"hp", 10}, {"gone", 2}})}}));
    const auto pairs = storage.BaseSkills()->Skills();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first->Id, 4);
    // A code without a skill keeps its pair and its number, with a null skill, so a caller must
    // check the pointer before using it.
    EXPECT_EQ(pairs[1], (std::pair<const ServerData::Skill*, std::int32_t>{nullptr, 2}));
}

TEST(StoragePack, AHandMadeTwoTablePackLoadsFromItsFolder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("store_pack_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a loader opens it.
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
    };
    const auto phrases = Encode(Rows({Phrase(1, "hello", "Hi")}));
    const auto settings = Encode(Obj({{"id", 1}, {"accountDeletionTime", 86400}}));
    write("phrases.amf", phrases);
    write("settings.amf", settings);
    using ORV::Project::Utils::GetMd5;
    // One key carries a version after a question mark. The manifest reader must cut it off, giving
    // the path phrases.amf and the name phrases. Each digest is taken over the encoded bytes as
    // written.
    write("config_en.amf", Encode(Obj({{"templates", Obj({{"phrases.amf?v=2", Obj({{"md5", GetMd5(phrases)}})},
                                                          {"settings.amf", Obj({{"md5", GetMd5(settings)}})}})}})));
    auto manager = std::make_shared<LocalStorageDataManager>(folder);
    EXPECT_EQ(manager->ReadManifest("en").GetTemplate("phrases")->Path, "phrases.amf");

    const auto eager = manager->CreateStorage("en", false);
    EXPECT_EQ(eager->GetPhrase("hello"), "Hi");
    EXPECT_EQ(eager->Settings()->AccountDeletionTime, 86400);

    // The same pack loaded lazily must give the same text, this time read at the first GetPhrase.
    const auto lazy = manager->CreateStorage("en", true);
    EXPECT_EQ(lazy->GetPhrase("hello"), "Hi");

    Platform::DI::DiContainer container;
    auto formulas = std::make_shared<ORV::Project::FormulaManager>();
    container.BindInstance(formulas);
    BindStorage(container, lazy);
    // The container hands out the very store that was bound, not another one.
    EXPECT_EQ(container.Resolve<Storage>(), lazy);
    EXPECT_EQ(container.Resolve<ServerData::Settings>()->AccountDeletionTime, 86400);
    // The pack has no game settings file, so TryResolve returns null, while the settings row above
    // resolves by its type.
    EXPECT_EQ(container.TryResolve<ServerData::GameSettings>(), nullptr);
    std::filesystem::remove_all(folder);
}

TEST(StoragePack, ADamagedPackFailsItsLoadNamingTheFile) {
    const auto folder = std::filesystem::temp_directory_path() / ("store_damaged_" + std::to_string(::getpid()));
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // Created on each write because every case below starts by removing the folder.
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
    };
    const auto phrases = Encode(Rows({Phrase(1, "hello", "Hi")}));
    const auto settings = Encode(Obj({{"id", 1}, {"accountDeletionTime", 86400}}));
    using ORV::Project::Utils::GetMd5;
    const auto manifest = Encode(Obj({{"templates", Obj({{"phrases.amf", Obj({{"md5", GetMd5(phrases)}})},
                                                         {"settings.amf", Obj({{"md5", GetMd5(settings)}})}})}}));
    auto flipped = settings;
    // Flipping one bit keeps the length and leaves only the digest to tell the files apart, and
    // the expected message is indeed the digest's.
    flipped.back() ^= 0x01;
    struct Case {
        const char* Name;
        std::optional<std::vector<std::uint8_t>> Manifest;  // nullopt: no manifest file
        std::vector<std::uint8_t> Settings;
        std::string Error;
    };
    const Case cases[] = {
        {"no manifest", std::nullopt, settings, "Content manifest config_en.amf can't be read"},
        {"empty manifest", std::vector<std::uint8_t>{}, settings, "Content manifest config_en.amf is empty"},
        {"cut manifest", std::vector<std::uint8_t>(manifest.begin(), manifest.end() - 6), settings,
         "Content manifest config_en.amf is no whole AMF3 value"},
        {"manifest of no files", Encode(Obj({{"templates", Obj({})}})), settings,
         "Content manifest config_en.amf lists no table file"},
        {"flipped byte", manifest, flipped, "Table file settings doesn't match its digest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Files left by an earlier case would otherwise stay, and a case without a manifest could
        // find an old one.
        std::filesystem::remove_all(folder);
        write("phrases.amf", phrases);
        write("settings.amf", c.Settings);
        if (c.Manifest) write("config_en.amf", *c.Manifest);
        auto manager = std::make_shared<LocalStorageDataManager>(folder);
        for (bool lazy : {false, true}) {
            try {
                // Reading Settings() belongs inside the try as well: a lazy store with a sound
                // manifest is created without touching the table file, so the flipped byte shows
                // only at that first use.
                auto storage = manager->CreateStorage("en", lazy);
                (void)storage->Settings();
                ADD_FAILURE() << "loaded, lazily: " << lazy;
            } catch (const ContentError& error) {
                // The same text is expected from both kinds of load, so a caller sees one message
                // whenever the damage is found.
                EXPECT_NE(std::string(error.what()).find(c.Error), std::string::npos) << error.what();
            }
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(StorageIngest, AFileWhoseRowsHoldNoKeyOfTheTableIsRefusedNamingIt) {
    struct Case {
        const char* Table;
        Amf File;
        bool Refused;
    };
    // An id doesn't count as a known key: the first case carries one and is still refused. The
    // check looks over all rows of a file together, not at each row alone.
    const Case cases[] = {
        // Another table's bytes: castle levels under the game settings' name.
        {"gameSettings", Obj({{"id", 1}, {"levels", List({Obj({{"level", 1}, {"hp", 100}})})}}), true},
        {"phrases", Rows({Obj({{"id", 1}, {"levels", 3}}), Obj({{"id", 2}, {"exp", 4}})}), true},
        // One known key in any row is enough; unknown keys beside it read as nothing, as ever.
        {"phrases", Rows({Obj({{"id", 1}, {"levels", 3}}), Obj({{"id", 2}, {"code", "a"}})}), false},
        // Rows of ids only, or no rows, carry nothing that could be wrong.
        {"phrases", Rows({Obj({{"id", 1}})}), false},
        {"phrases", Rows({}), false},
        {"castleSettings", Obj({}), false},
    };
    for (const Case& c : cases) {
        Storage storage;
        Platform::LogCapture log;
        if (c.Refused) {
            // Caught by hand rather than with EXPECT_THROW, because the message has to be checked
            // for the table's name.
            try {
                storage.AddFileBinary(c.Table, c.File);
                ADD_FAILURE() << c.Table << " was ingested";
            } catch (const ContentError& error) {
                EXPECT_NE(std::string(error.what()).find("Table file " + std::string(c.Table) + " holds no key"),
                          std::string::npos)
                    << error.what();
            }
        } else {
            EXPECT_NO_THROW(storage.AddFileBinary(c.Table, c.File)) << c.Table;
        }
    }
}

}  // namespace
