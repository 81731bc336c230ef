// The designer settings read from the shipped sample facts and from facts built in memory: the
// flavour and platform lookups, the first-match sound lookup, the developer switches of a device
// build, and dumps that never show a secret.

#include "data/facts/designer_facts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "core/facts/db.h"
#include "core/facts/fact_kinds.h"
#include "core/seams/recording_console.h"
#include "core/seams/team.h"
#include "core/sound/sound_settings.h"
#include "data/facts/battle_settings.h"
#include "data/facts/build_settings.h"
#include "data/facts/room_info_config.h"
#include "data/facts/tweaks.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"

namespace ORV::Data {
namespace {

using Platform::LogLevel;
using Project::FlavourType;
using TargetPlatform = Project::Platform;

// Each test gets its own resources and log, but the registered kinds, the held database and the
// held Tweaks outlive the fixture object, so SetUp and TearDown manage them.
class DesignerFactsTest : public testing::Test {
protected:
    void SetUp() override { RegisterDesignerFactKinds(); }
    // Without these resets a database or Tweaks held by one test would be returned by GetFirst or
    // InstanceFor in the next.
    void TearDown() override {
        Facts::DB::ResetForTests();
        Tweaks::ResetForTests();
        Facts::FactKinds::ResetForTests();
    }

    // The shipped database, read through resources of this test's own.
    Facts::DB& LoadSamples() {
        // The order matters: SetUp has registered the kinds, the loaders are installed on these
        // resources, and only then is the database loaded. The tests afterwards reach it through
        // GetFirst rather than the returned reference.
        Resources.SetRoot(CB_ASSETS_DIR);
        Facts::FactKinds::InstallLoaders(Resources);
        auto db = Resources.Load<Facts::DB>(Facts::DB::RESOURCE_PATH);
        // Throwing ends the test with a clear message instead of dereferencing null.
        if (!db) throw std::runtime_error("no sample database");
        return *db;
    }

    ::Platform::Engine::Resources Resources;
    ::Platform::LogCapture Log;
};

// Follows one lookup from the fact to its flavour and then to a platform configuration, checking
// by pointer that both ways of finding the flavour reach the same record.
TEST_F(DesignerFactsTest, TheSampleBuildSettingsConfigureTheEditorOfTheDevFlavourWithoutSecrets) {
    LoadSamples();
    Log.Clear();  // the tutorial's kinds are not registered here
    auto build = Facts::DB::GetFirst<BuildSettings>();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->FactId(), 1);
    const Flavour* dev = build->FlavourFor(FlavourType::Dev);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(build->Flavour(), dev) << "the desktop build is a Dev build";
    const PlatformConf* editor = build->RequirePlatformConf(FlavourType::Dev, TargetPlatform::Editor);
    ASSERT_NE(editor, nullptr);
    for (const std::string* secret : {&editor->KvadSecret, &editor->DravikSupportSecret, &editor->TallixSdkKey,
                                      &editor->AttributionDeveloperKey, &editor->AdsAppKey}) {
        EXPECT_EQ(*secret, "");
    }
    EXPECT_EQ(dev->EmulatedPlatform(), EditorPlatform::Android);
    EXPECT_EQ(dev->LogsUploadUrl, "https://logs.example.invalid/upload");
    // The log was cleared after loading, so this covers only the lookups made above.
    EXPECT_TRUE(Log.Texts(LogLevel::Error).empty());
}

// The expected numbers and paths are those of the sample assets, so editing the samples means
// editing them here too. The ASSERT lines guard the indexing and dereferencing that follow.
TEST_F(DesignerFactsTest, TheSampleBattleAndSoundSettingsLoad) {
    LoadSamples();
    auto battle = Facts::DB::GetFirst<BattleSettings>();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->Smiles.size(), 2u);
    EXPECT_EQ(battle->Smiles[1].Animation.Path, "animation/skeletons/smile_angry");
    const auto* duel = battle->GetFightModeInfo(Battle::Logic::FightMode::Duel);
    const auto* coop = battle->GetFightModeInfo(Battle::Logic::FightMode::Coop);
    ASSERT_NE(duel, nullptr);
    ASSERT_NE(coop, nullptr);
    EXPECT_EQ(duel->Cols, 5);
    EXPECT_EQ(duel->Rows, 8);
    EXPECT_EQ(coop->Cols, 7);
    EXPECT_FLOAT_EQ(battle->StartTouchDistance, 3.0F);
    EXPECT_FLOAT_EQ(battle->FightFinishWindowDelay, 0.5F);
    EXPECT_EQ(battle->FxDisabled.Path, "Fx/Disabled");

    auto sound = Facts::DB::GetFirst<Sound::SoundSettings>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->ClickSound.Path, "Sounds/click");
    ASSERT_NE(sound->GetBattleSound("heal"), nullptr);
    EXPECT_EQ(sound->GetBattleSound("heal")->Path, "Sounds/heal");
}

// Both bounds are inclusive to the value 64, and a number must be whole before its range matters.
// The exact messages are compared, so rewording an error in the reader breaks this test.
TEST_F(DesignerFactsTest, AFieldSizeOutsideTheGridsBoundsIsRefused) {
    struct Case {
        const char* Mode;
        const char* Error;
    };
    // A null Error marks input that must load. In the first case both sizes are too large and the
    // error names Rows, so Rows is checked first. 1e30 and 1.5 fail as not whole, while 8.0 is
    // accepted because its value is whole although it is written with a fraction.
    const Case cases[] = {
        {R"({"Rows": 100000, "Cols": 100000})", "FightModeInfos.Rows: 100000 is outside 0..64"},
        {R"({"Rows": 8, "Cols": 20000})", "FightModeInfos.Cols: 20000 is outside 0..64"},
        {R"({"Rows": -2, "Cols": 5})", "FightModeInfos.Rows: -2 is outside 0..64"},
        {R"({"Rows": 64, "Cols": 64})", nullptr},
        {R"({"Rows": 8, "Cols": 1e30})", "Cols: 1e+30 is not a whole number in -2147483648..2147483647"},
        {R"({"Rows": 1.5, "Cols": 5})", "Rows: 1.5 is not a whole number in -2147483648..2147483647"},
        {R"({"Rows": 8.0, "Cols": 5})", nullptr},
    };
    // A fresh object for each case keeps a field size read earlier from affecting the next one.
    for (const Case& c : cases) {
        BattleSettings settings;
        const auto fields = nlohmann::json::parse(std::string(R"({"FightModeInfos": [)") + c.Mode + "]}");
        if (c.Error == nullptr) {
            EXPECT_NO_THROW(settings.ReadFields(fields)) << c.Mode;
            continue;
        }
        try {
            settings.ReadFields(fields);
            // Reached only when ReadFields accepted input that should have thrown; without it a
            // missing exception would pass unnoticed.
            ADD_FAILURE() << c.Mode;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.Error);
        }
    }
}

// Keys are compared exactly and the order of the list decides between duplicates. A null key is a
// key of its own: it finds the entry without a key, not the one whose key is the empty string.
TEST_F(DesignerFactsTest, ABattleSoundIsTheFirstEntryWithAnEqualKey) {
    Sound::SoundSettings sound;
    auto add = [&](std::optional<std::string> key, std::string path) {
        sound.BattleSounds.push_back({std::move(key), Sound::SoundActionChainConfigLink(std::move(path))});
    };
    add("fire", "first");
    add("fire", "second");
    // Placed ahead of the empty key, so a lookup that treated null and empty alike would return
    // "unkeyed" for both and fail the "" case.
    add(std::nullopt, "unkeyed");
    add("", "empty");
    struct Case {
        std::optional<std::string_view> Key;
        const char* Expected;  // nullptr: none
    } cases[] = {
        {"fire", "first"}, {"Fire", nullptr}, {std::nullopt, "unkeyed"}, {"", "empty"}, {"ice", nullptr},
    };
    // "fire" is stored twice and must give "first"; "Fire" differs in case and must give nothing,
    // just like the unknown "ice".
    for (const Case& c : cases) {
        const auto* found = sound.GetBattleSound(c.Key);
        if (c.Expected == nullptr) {
            EXPECT_EQ(found, nullptr) << (c.Key ? *c.Key : "null");
        } else {
            ASSERT_NE(found, nullptr) << (c.Key ? *c.Key : "null");
            EXPECT_EQ(found->Path, c.Expected);
        }
    }
}

// Each configuration carries a different KvadId, so the number found tells which flavour and
// platform the lookup reached.
TEST_F(DesignerFactsTest, FlavourAndPlatformLookups) {
    BuildSettings build;
    build.Flavours.resize(3);
    build.Flavours[0].Type = FlavourType::Test;
    build.Flavours[0].Configs[TargetPlatform::Android].KvadId = 1;
    build.Flavours[1].Type = FlavourType::Store;
    build.Flavours[1].Configs[TargetPlatform::Ios].KvadId = 2;
    build.Flavours[2].Type = FlavourType::Test;  // shadowed by the first
    build.Flavours[2].Configs[TargetPlatform::Editor].KvadId = 3;

    // The third case shows the shadowing: the last flavour has an Editor configuration with KvadId
    // 3, but the lookup stops at the first Test entry, which has only Android, and so yields none.
    // It does not go on to later flavours of the same type.
    struct Case {
        FlavourType Flavour;
        TargetPlatform Target;
        int ExpectedKvadId;  // 0: no configuration
        const char* Error;   // the one error line, or nullptr
    } cases[] = {
        {FlavourType::Test, TargetPlatform::Android, 1, nullptr},
        {FlavourType::Store, TargetPlatform::Ios, 2, nullptr},
        {FlavourType::Test, TargetPlatform::Editor, 0, "#app# Flavour Test has no configuration for platform Editor"},
        {FlavourType::Store, TargetPlatform::Android, 0, "#app# Flavour Store has no configuration for platform Android"},
    };
    for (const Case& c : cases) {
        // Clearing for each case lets the comparison below demand exactly one error line, or none
        // at all.
        Log.Clear();
        const PlatformConf* conf = build.RequirePlatformConf(c.Flavour, c.Target);
        EXPECT_EQ(conf == nullptr ? 0 : conf->KvadId, c.ExpectedKvadId);
        EXPECT_EQ(Log.Texts(LogLevel::Error), c.Error ? std::vector<std::string>{c.Error} : std::vector<std::string>{});
    }
    // A build without its flavour has no flavour at all and cannot start.
    EXPECT_EQ(build.FlavourFor(FlavourType::Dev), nullptr);
    EXPECT_EQ(build.Flavour(), nullptr);
    // A missing flavour throws, whereas a missing platform in a known flavour logs an error and
    // returns null. Callers therefore have to handle both outcomes.
    EXPECT_THROW(build.RequirePlatformConf(FlavourType::Pre, TargetPlatform::Android), std::runtime_error);
    EXPECT_THROW(build.RequirePlatformConf(), std::runtime_error);
}

// Plants a recognisable marker in each secret field, then searches the whole database dump, the
// single fact's dump and the captured log for it. A new secret field should be added to the list
// here, or this test says nothing about it.
TEST_F(DesignerFactsTest, NoDumpOrLogLineShowsAPlatformSecret) {
    auto db = Facts::DB::Create();
    auto build = std::make_shared<BuildSettings>();
    build->Id = 1;
    auto& flavour = build->Flavours.emplace_back();
    PlatformConf& conf = flavour.Configs[TargetPlatform::Android];
    conf.KvadId = 42;
    conf.SocialAppId = "social-app";
    flavour.CrashReportingSettings = {{"AppSecret", "SECRET-crash"}};
    // Pointers into the flavour's configuration, usable only while no further flavour is added,
    // since growing the vector could move the records.
    const std::vector<std::string*> secrets = {&conf.KvadSecret, &conf.DravikSupportSecret, &conf.TallixSdkKey,
                                               &conf.AttributionDeveloperKey, &conf.AdsAppKey};
    // Numbered values, "SECRET-0" to "SECRET-4", let a failure show which field leaked.
    for (std::size_t i = 0; i < secrets.size(); ++i) *secrets[i] = "SECRET-" + std::to_string(i);
    db->Facts.push_back(build);
    db->Facts.push_back(std::make_shared<Tweaks>());

    // The flavour has only an Android configuration, so asking for Ios writes an error line and
    // gives the log search below something to look through.
    build->RequirePlatformConf(FlavourType::Dev, TargetPlatform::Ios);  // logs the missing platform
    const std::string dump = DumpFacts().dump();
    const std::string single = build->Dump().dump();

    // Checking for ordinary values first proves that the dump has content; an empty dump would
    // pass all the searches for secrets.
    EXPECT_NE(dump.find("social-app"), std::string::npos) << "the rest of the configuration is dumped";
    EXPECT_NE(dump.find("\"Tweaks\""), std::string::npos);
    for (std::size_t i = 0; i < secrets.size(); ++i) {
        const std::string secret = "SECRET-" + std::to_string(i);
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
        EXPECT_EQ(single.find(secret), std::string::npos) << secret;
        for (const std::string& line : Log.Texts()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // The crash reporting settings are a nested value outside the list of secrets, so their marker
    // needs its own check.
    EXPECT_EQ(dump.find("SECRET-crash"), std::string::npos);
}

// The sample must have switches turned on, which the first assertions make sure of; otherwise the
// false values expected on a device would prove nothing.
TEST_F(DesignerFactsTest, ADeviceBuildNeverReadsTheShippedSwitches) {
    LoadSamples();
    auto shipped = Facts::DB::GetFirst<Tweaks>();
    ASSERT_NE(shipped, nullptr);
    ASSERT_TRUE(shipped->EnableBattleHpLog) << "the sample turns switches on";
    ASSERT_TRUE(shipped->VisualizeHpInBattle.Value());

    auto device = Tweaks::InstanceFor(false);
    // A device gets a separate object with default values, although a Tweaks fact is present in
    // the loaded database.
    EXPECT_NE(device, shipped);
    EXPECT_FALSE(device->EnableBattleHpLog);
    EXPECT_FALSE(device->VisualizeHpInBattle.Value());
    EXPECT_FALSE(device->SkipPopupsOnStart);
    EXPECT_EQ(device->BotId, 0);
    // Instance asks for the current environment, but an instance already held is returned whatever
    // that answer is.
    EXPECT_EQ(Tweaks::Instance(), device) << "held for every later use";

    // The held instance has to be dropped first, because InstanceFor(true) would otherwise return
    // the device's object again.
    Tweaks::ResetForTests();
    EXPECT_EQ(Tweaks::InstanceFor(true), shipped) << "the editor takes the database's asset";
}

// Covers the bulk switches and the command lines sent by Tweaks and RoomInfoConfig. The commands
// are collected from the event stream, so no real runner is needed.
TEST_F(DesignerFactsTest, SwitchButtonsAndBotFightCommands) {
    Tweaks tweaks;
    std::vector<bool> seen;
    auto watch = tweaks.VisualizeIdsInBattle.Subscribe([&](const bool& on) { seen.push_back(on); });
    tweaks.FullBattleLogging();
    EXPECT_TRUE(tweaks.EnableBattleHpLog && tweaks.ShowBattleUnitIds && tweaks.EnableAdvansedBotLogs);
    EXPECT_TRUE(tweaks.EnableUnitViewLogs.Value() && tweaks.EnableBattleUnitLogs.Value() &&
                tweaks.VisualizeHpInBattle.Value() && tweaks.VisualizeTalentCooldownInBattle.Value());
    EXPECT_FALSE(tweaks.DisableRegionPinger.Value()) << "not a battle log switch";
    tweaks.SkipRateUsPopup = true;
    tweaks.EmulateDisconnect.SetValue(true);
    tweaks.BotId = 7;
    tweaks.DisableAll();
    EXPECT_FALSE(tweaks.EnableBattleHpLog || tweaks.SkipRateUsPopup || tweaks.EmulateDisconnect.Value() ||
                 tweaks.VisualizeIdsInBattle.Value());
    EXPECT_EQ(tweaks.BotId, 7) << "numbers stay";
    // The first false is the current value delivered on subscribing; true comes from
    // FullBattleLogging and the last false from DisableAll.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));

    std::vector<std::string> commands;
    auto runner = Modules::Streams::Core::Streams::Subscribe<std::string>(
        EditorEvent::RunCommand, [&](const std::string& line) { commands.push_back(line); });
    tweaks.StartFightWithBotById();
    tweaks.StartCoopFightWithBotById();
    RoomInfoConfig room;
    room.Id = 9;
    room.RestartAndRun();
    room.Run();  // no console installed: goes to the editor's runner
    // The last two lines are equal because RestartAndRun raises the event directly and Run falls
    // back to it while no console is installed.
    EXPECT_EQ(commands, (std::vector<std::string>{"run_certain_bot_fight 7", "run_certain_bot_fight_coop 7",
                                                  "run_room_info_conf 9", "run_room_info_conf 9"}));
    auto console = std::make_shared<Project::RecordingConsole>();
    Project::IConsole::Install(console);
    room.Run();
    Project::IConsole::Install(nullptr);
    EXPECT_EQ(console->Lines, (std::vector<std::string>{"run_room_info_conf 9"}));
    // Still four: with a console installed, Run hands the line to it and raises no event as well.
    EXPECT_EQ(commands.size(), 4u);
}

// Enumerations are given by member name here, so "Coop" and "Red" go through the name tables.
TEST_F(DesignerFactsTest, ARoomPresetReadsItsSeats) {
    RoomInfoConfig room;
    room.ReadFields(nlohmann::json::parse(R"({"RoomInfo": {"Seed": 5, "FightMode": "Coop", "RoomId": "r1",
        "Players": [{"TeamId": "Red", "Order": 1, "BotId": 3, "BotNick": "Bob"}]}})"));
    EXPECT_EQ(room.RoomInfo.Seed, 5);
    EXPECT_EQ(room.RoomInfo.FightMode, Battle::Logic::FightMode::Coop);
    ASSERT_EQ(room.RoomInfo.Players.size(), 1u);
    EXPECT_EQ(room.RoomInfo.Players[0].TeamId, static_cast<std::int32_t>(Project::Team::Red));
    EXPECT_EQ(room.RoomInfo.Players[0].BotNick, "Bob");
    // "Solo" is not among the fight mode names, and an unknown name throws instead of falling back
    // to a default mode.
    EXPECT_THROW(room.ReadFields(nlohmann::json::parse(R"({"RoomInfo": {"FightMode": "Solo"}})")), std::runtime_error);
}

}  // namespace
}  // namespace ORV::Data
