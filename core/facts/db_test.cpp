/*
 * Tests the facts database in two settings. DbTest fills a database in memory and checks lookup
 * order, on-demand creation and the assignment of ids. DbFilesTest writes JSON files under a
 * temporary root and lets the first lookup load them through the resources and the registered fact
 * kinds. The lookups are static and work on the held instance, so both fixtures drop it after a
 * test to keep its facts out of the next one.
 */
#include "core/facts/db.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/facts/fact_fields.h"
#include "core/facts/fact_kinds.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"

namespace ORV::Facts {
namespace {

struct BattleSettings final : Fact {
    // The default differs from the 45.5 used in the file test, so a value that was read can't be
    // mistaken for one left alone.
    float RoundTime = 30.0f;
    void ReadFields(const nlohmann::json& fields) override { ReadField(fields, "RoundTime", RoundTime); }
};
struct SoundSettings final : Fact {};
struct Tweaks final : Fact {
    bool ShowFps = false;
    void ReadFields(const nlohmann::json& fields) override { ReadField(fields, "ShowFps", ShowFps); }
};

// A database held in memory, as the engine would have loaded it.
class DbTest : public testing::Test {
protected:
    void TearDown() override { DB::ResetForTests(); }

    // Sets the id by hand and leaves NextId alone, so a test that also hands out ids must move
    // NextId itself.
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<DB>& db, int id) {
        auto fact = std::make_shared<T>();
        fact->Id = id;
        db->Facts.push_back(fact);
        return fact;
    }
};

TEST_F(DbTest, GetFirstCreatesOneDefaultAssetOnceAndReturnsItAfterwards) {
    auto db = DB::Create();
    Add<SoundSettings>(db, 1);
    auto first = DB::GetFirst<BattleSettings>();
    ASSERT_NE(first, nullptr);
    // GetFirst appends the new fact without drawing an id from NextId, so the id is still 0.
    EXPECT_EQ(first->FactId(), 0);
    EXPECT_EQ(first->RoundTime, 30.0f);
    EXPECT_EQ(db->Facts.size(), 2u);
    // This call finds the fact appended by the first one, so the size stays at 2.
    EXPECT_EQ(DB::GetFirst<BattleSettings>(), first);
    EXPECT_EQ(db->Facts.size(), 2u);
}

TEST_F(DbTest, GetFirstAndGetAllFollowDatabaseOrder) {
    auto db = DB::Create();
    auto a = Add<Tweaks>(db, 1);
    Add<SoundSettings>(db, 2);
    auto b = Add<Tweaks>(db, 3);
    // Casting an empty entry gives null, so lookups pass over it: GetAll<Fact> returns 3 of the 4
    // entries.
    db->Facts.push_back(nullptr);
    EXPECT_EQ(DB::GetFirst<Tweaks>(), a);
    EXPECT_EQ(DB::GetAll<Tweaks>(), (std::vector<std::shared_ptr<Tweaks>>{a, b}));
    EXPECT_TRUE(DB::GetAll<BattleSettings>().empty());
    EXPECT_EQ(DB::GetAll<Fact>().size(), 3u);
}

TEST_F(DbTest, GetByIdTakesTheFirstEntryWithTheIdAndNoneWhenItIsAnotherKind) {
    auto db = DB::Create();
    // An empty entry ahead of the others makes the id search step over a null before it reaches a
    // match.
    db->Facts.push_back(nullptr);
    auto sound = Add<SoundSettings>(db, 5);
    auto battle = Add<BattleSettings>(db, 5);
    auto tweaks = Add<Tweaks>(db, 6);
    EXPECT_EQ(DB::GetById<SoundSettings>(5), sound);
    // The search by id stops at the sound fact and only then casts, so the battle fact with the
    // same id is not reached.
    EXPECT_EQ(DB::GetById<BattleSettings>(5), nullptr);
    EXPECT_EQ(DB::GetFactById<Tweaks>(6), tweaks);
    EXPECT_EQ(DB::GetById<Tweaks>(7), nullptr);
    // Asking for the base type succeeds, since any entry with the id that derives from Fact can be
    // cast to it.
    EXPECT_EQ(DB::GetById<Fact>(5), sound);
    (void)battle;
}

TEST_F(DbTest, NextIdStartsAtOneAndCounts) {
    auto db = DB::Create();
    EXPECT_EQ(db->GetNextId(), 1);
    EXPECT_EQ(db->GetNextId(), 2);
    EXPECT_EQ(db->NextId, 3);
}

TEST_F(DbTest, ValidateFactGivesIdsAndAppendsFactsNotYetListed) {
    auto db = DB::Create();
    // Starting at 10 keeps new ids apart from the listed 4, so the checks show which facts were
    // given one.
    db->NextId = 10;
    auto listed = Add<Tweaks>(db, 4);

    auto fresh = std::make_shared<SoundSettings>();
    Fact::ValidateFact(fresh);
    EXPECT_EQ(fresh->Id, 10);

    auto clash = std::make_shared<BattleSettings>();
    clash->Id = 4;
    Fact::ValidateFact(clash);
    // Id 4 already belongs to the listed fact, so this one gets the next free id, 11, after 10
    // went to the fresh fact.
    EXPECT_EQ(clash->Id, 11);

    Fact::ValidateFact(listed);
    // Validating a fact that is already listed neither changes its id nor appends it again, so
    // NextId ends at 12 after two ids.
    EXPECT_EQ(listed->Id, 4);
    EXPECT_EQ(db->Facts, (std::vector<std::shared_ptr<IFact>>{listed, fresh, clash}));
    EXPECT_EQ(db->NextId, 12);
}

TEST_F(DbTest, ValidateFactDoesNothingWithoutALoadedDatabase) {
    auto fact = std::make_shared<Tweaks>();
    Fact::ValidateFact(fact);
    EXPECT_EQ(fact->Id, 0);
    // IsLoaded only looks at the slot and never loads, so this shows that validation did not bring
    // in a database either.
    EXPECT_FALSE(DB::IsLoaded());
}

// The database read from its asset files through the engine's resources.
class DbFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files;
        // the removal below clears what an earlier run may have left.
        _root = std::filesystem::path(testing::TempDir()) / ("db_files_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        resources.Clear();
        resources.SetRoot(_root);
        // Files can only name kinds registered here, which is why "Palette" fails further down.
        FactKinds::Register<BattleSettings>("BattleSettings");
        FactKinds::Register<Tweaks>("Tweaks");
        FactKinds::InstallLoaders(resources);
    }
    void TearDown() override {
        DB::ResetForTests();
        FactKinds::ResetForTests();
        resources.Clear();
        std::filesystem::remove_all(_root);
    }
    // Takes a resource path without its extension, as the database lists it. The temporary stream
    // closes at the end of its statement, so the text is on disk before anything loads it.
    void Write(const std::string& path, const std::string& text) {
        const auto file = _root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    Platform::Engine::Resources& resources = Platform::Engine::Resources::Default();
    std::filesystem::path _root;
};

TEST_F(DbFilesTest, LoadsContentDbWithItsFactsInOrder) {
    Write("Content/DB", R"({"NextId": 3, "Facts": ["Content/Facts/Battle", "Content/Facts/Tweaks"]})");
    Write("Content/Facts/Battle", R"({"Kind": "BattleSettings", "Id": 1, "Fields": {"RoundTime": 45.5}})");
    Write("Content/Facts/Tweaks", R"({"Kind": "Tweaks", "Id": 2, "Fields": {"ShowFps": true}})");
    Platform::LogCapture capture;
    DB::Init();
    EXPECT_TRUE(capture.Texts().empty());
    ASSERT_TRUE(DB::IsLoaded());
    EXPECT_EQ(DB::Instance()->NextId, 3);
    auto battle = DB::GetFirst<BattleSettings>();
    EXPECT_EQ(battle->RoundTime, 45.5f);
    EXPECT_EQ(battle->Id, 1);
    EXPECT_TRUE(DB::GetById<Tweaks>(2)->ShowFps);
    // The database's fact and a direct load of its path are one object.
    EXPECT_EQ(resources.Load<BattleSettings>("Content/Facts/Battle"), battle);
    EXPECT_EQ(resources.Load<Fact>("Content/Facts/Battle"), battle);
    // The path holds a battle fact, so asking for another kind gives null rather than a wrongly
    // typed object.
    EXPECT_EQ(resources.Load<Tweaks>("Content/Facts/Battle"), nullptr);
}

TEST_F(DbFilesTest, UnreadableFactsLeaveEmptyEntriesAndAreLogged) {
    // The entries fail in different ways: no file, an unknown kind, JSON that is cut off, and text
    // where a bool belongs. The last is good and must still load after them.
    Write("Content/DB", R"({"NextId": 9, "Facts": ["Content/Facts/Missing", "Content/Facts/Odd",
                                                   "Content/Facts/Broken", "Content/Facts/Bad", "Content/Facts/Tweaks"]})");
    Write("Content/Facts/Odd", R"({"Kind": "Palette", "Id": 3})");
    Write("Content/Facts/Broken", R"({"Kind": "Tweaks", )");
    Write("Content/Facts/Bad", R"({"Kind": "Tweaks", "Id": 4, "Fields": {"ShowFps": "yes"}})");
    Write("Content/Facts/Tweaks", R"({"Kind": "Tweaks", "Id": 5})");
    // Not listed in the database; it is loaded directly below to show that nesting far beyond the
    // 256 levels allowed is reported as an error.
    Write("Content/Facts/Deep", R"({"Kind": "Tweaks", "Id": 6, "Fields": )" + std::string(32000, '[') + std::string(32000, ']') + "}");
    Platform::LogCapture capture;
    DB* db = DB::Instance();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->Facts.size(), 5u);
    EXPECT_EQ(db->Facts[0], nullptr);
    EXPECT_EQ(db->Facts[1], nullptr);
    EXPECT_EQ(db->Facts[2], nullptr);
    EXPECT_EQ(db->Facts[3], nullptr);
    EXPECT_EQ(DB::GetById<Tweaks>(5)->FactId(), 5);
    EXPECT_EQ(resources.Load<Fact>("Content/Facts/Deep"), nullptr);
    const auto errors = capture.Texts(Platform::LogLevel::Error);
    // The missing file logs one error. Odd, Broken and Bad log two each, one from the resource
    // load and one from the database, which makes 7; the direct load of Deep adds the eighth.
    ASSERT_EQ(errors.size(), 8u);
    EXPECT_EQ(errors[7], "Resource Content/Facts/Deep couldn't be loaded: " + (_root / "Content/Facts/Deep.json").string() +
                             ": JSON nested deeper than 256 levels");
    EXPECT_EQ(errors[0], "DB: no fact asset Content/Facts/Missing");
    EXPECT_EQ(errors[1], "Resource Content/Facts/Odd couldn't be loaded: unknown fact kind \"Palette\"");
    EXPECT_EQ(errors[2], "DB: no fact asset Content/Facts/Odd");
}

TEST_F(DbFilesTest, MissingOrBrokenDatabaseIsReportedAndLookupsYieldNone) {
    {
        Platform::LogCapture capture;
        DB::Init();
        EXPECT_EQ(capture.Texts(Platform::LogLevel::Error), std::vector<std::string>{"DB.Instance is null!"});
    }
    // With no database there is nothing to append to, so GetFirst returns null here instead of
    // creating a default.
    EXPECT_EQ(DB::GetFirst<Tweaks>(), nullptr);
    EXPECT_EQ(DB::GetById<Tweaks>(1), nullptr);
    EXPECT_TRUE(DB::GetAll<Tweaks>().empty());

    // The failed lookups left nothing held, so the next Init looks again and meets this file. Its
    // text NextId makes the load fail, which logs an error before Init adds its own.
    Write("Content/DB", R"({"NextId": "x", "Facts": []})");
    Platform::LogCapture capture;
    DB::Init();
    const auto errors = capture.Texts(Platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "DB.Instance is null!");
    EXPECT_FALSE(DB::IsLoaded());
}

}  // namespace
}  // namespace ORV::Facts
