// The battles of battle_sim with views attached: drawing and hearing a battle changes none of
// its frames, on any client, whichever clients draw it, on whichever screen; and what a client
// hears follows the simulation's frames, however its engine frames fall.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/loop/testing/headless_battle.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/views/testing/headless_views.h"
#include "battle/views/testing/pack_templates.h"
#include "battle/views/testing/recording_sound_sink.h"
#include "core/sound/sound_assets.h"
#include "data/tables/game_settings.h"
#include "platform/engine/resources.h"
#include "battle/loop/testing/same_battle.h"

namespace HeadlessBattles {
namespace {

namespace Testing = ORV::Battle::Testing;
namespace ViewsTesting = ORV::Battle::Views::Testing;
using Link = ORV::Sound::SoundActionChainConfigLink;

const std::filesystem::path Assets = CB_ASSETS_DIR;
const std::filesystem::path Battles = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/battles";

// A client's views, what they made and what they asked the sound system for, by round.
struct Attached {
    std::shared_ptr<ViewsTesting::HeadlessClientViews> Views;
    std::unique_ptr<ViewsTesting::RecordingSoundSink> Sink;
};

class ViewsBattle : public ::testing::Test {
protected:
    void Load(const std::filesystem::path& content) {
        Pack = std::make_unique<Testing::SimPack>();
        Testing::LoadSimPack(content, Assets / "Content/Facts", *Pack);
        // The cards' own view templates: real animation lengths, read alike with views and without.
        Setup.Templates = std::make_shared<const ORV::Battle::Views::CardViewTemplates>(
            ViewsTesting::PackTemplates(Assets, Pack->Storage));
        Setup.Skeleton = Setup.Templates->Durations();
        Content = std::make_unique<Testing::HeadlessContent>(
            Testing::HeadlessContent{Pack->Storage, Pack->Settings, Pack->Tweaks, Setup.Skeleton,
                                     Setup.Templates->AttackAnimations()});
        Setup.Settings = &Pack->Settings;
        const auto* game = Pack->Storage.GameSettings();
        Setup.HpInCell = game != nullptr ? game->HpInCell : 0;
        // Every default cue plays a chain named as its cue.
        using Settings = ORV::Sound::SoundSettings;
        const std::pair<Link Settings::*, const char*> cues[] = {
            {&Settings::BattleCreateSound, "Create"},     {&Settings::BattleAttackSound, "Attack"},
            {&Settings::BattleHitSound, "Hit"},           {&Settings::BattleDeathSound, "Death"},
            {&Settings::BattleLevelUpSound, "LevelUp"},   {&Settings::BattlePingEffectSound, "Ping"},
            {&Settings::BattleRoundWinSound, "Win"},      {&Settings::BattleRoundDefeatSound, "Defeat"}};
        for (const auto& [member, name] : cues) {
            auto chain = std::make_shared<ORV::Sound::SoundActionChainConfig>();
            chain->Name = name;
            const std::string path = std::string("Sounds/Battle") + name;
            Platform::Engine::Resources::Default().Add<ORV::Sound::SoundActionChainConfig>(path, chain);
            Sound.*member = Link(path);
        }
    }
    Testing::HeadlessInput Input(const char* file) const {
        return Testing::ParseSquads(Testing::ReadTextFile(Battles / file));
    }
    // Views on the clients `on` names (all when empty), each on a screen of its own, with the
    // client's sound requests noted as "round R frame F Chain".
    std::function<Testing::HeadlessViews(const Testing::HeadlessClientInfo&)> On(std::vector<std::size_t> on,
                                                                                 bool sound = false) {
        auto setup = Setup;
        if (sound) setup.Sound = &Sound;
        Clients.clear();
        Clients.resize(4);
        return [this, setup, on](const Testing::HeadlessClientInfo& client) {
            if (!on.empty() && std::find(on.begin(), on.end(), client.Client) == on.end()) {
                return Testing::HeadlessViews{};
            }
            static const float Screens[][2] = {{750, 1334}, {1080, 2400}, {640, 1136}, {1536, 2048}};
            auto mine = setup;
            mine.ScreenWidth = Screens[client.Client % 4][0];
            mine.ScreenHeight = Screens[client.Client % 4][1];
            Attached& attached = Clients[client.Client];
            attached.Views = std::make_shared<ViewsTesting::HeadlessClientViews>(mine, client);
            const ORV::Battle::Logic::BattleContext* context = client.Context;
            attached.Views->Enter([&] {
                attached.Sink = std::make_unique<ViewsTesting::RecordingSoundSink>(
                    [context] { return context->Round.Index * 100000 + context->Round.Frame; });
            });
            return ViewsTesting::MakeHeadlessViews(attached.Views);
        };
    }
    std::vector<std::string> Heard(std::size_t client) const {
        std::vector<std::string> heard;
        if (!Clients[client].Sink) return heard;
        for (const auto& request : Clients[client].Sink->Requests) {
            heard.push_back("round " + std::to_string(request.Frame / 100000) + " frame " +
                            std::to_string(request.Frame % 100000) + " " + request.Chain);
        }
        return heard;
    }
    std::unique_ptr<Testing::SimPack> Pack;
    std::unique_ptr<Testing::HeadlessContent> Content;
    ViewsTesting::HeadlessViewsSetup Setup;
    ORV::Sound::SoundSettings Sound;
    std::vector<Attached> Clients;
};

// Views on every client, on none, and on some: with Blue and with Red as the local side, in
// lockstep and in bursts, the digests of every client equal those of the battle without views on
// every frame.
TEST_F(ViewsBattle, ViewsNeverFeedBack) {
    struct Case {
        const char* File;
        bool Talents;
        bool RedFirst;
        std::vector<std::size_t> On;
        std::vector<std::int32_t> StepMs;
    };
    const std::vector<Case> cases = {
        {"duel.json", false, false, {}, {}},
        {"duel.json", false, false, {0}, {}},
        {"duel.json", false, false, {1}, {16, 117}},
        {"duel.json", false, true, {0}, {117, 16}},
        {"coop.json", false, false, {}, {16, 117, 50, 16}},
        {"coop.json", false, false, {2}, {}},
        {"talents_duel.json", true, false, {}, {16, 117}},
        {"talents_duel.json", true, true, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.File) + (c.RedFirst ? " red first" : " blue first") + ", views on " +
                     (c.On.empty() ? "all" : std::to_string(c.On.size())) + " clients");
        Load(c.Talents ? std::filesystem::path(CB_TALENTS_PACK) : Assets / "Storage/en");
        auto input = Input(c.File);
        if (c.RedFirst) std::swap(input.Seats[0], input.Seats[1]);
        Testing::HeadlessOptions plain;
        plain.Seed = 3;
        plain.StepMs = c.StepMs;
        const auto reference = Testing::HeadlessBattle(*Content, input, plain).Run();
        auto options = plain;
        options.Views = On(c.On);
        const auto result = Testing::HeadlessBattle(*Content, input, options).Run();
        EXPECT_EQ(Testing::HeadlessBattle::Difference(*Content, input, options, result), "");
        Testing::ExpectSameBattle(result, reference);
        for (std::size_t k = 0; k < input.Seats.size(); ++k) {
            const bool drawn = c.On.empty() || std::find(c.On.begin(), c.On.end(), k) != c.On.end();
            ASSERT_EQ(Clients[k].Views != nullptr, drawn) << "client " << k;
            if (!drawn) continue;
            // The views really showed the battle: units drawn, hits and deaths placed effects.
            EXPECT_GT(Clients[k].Views->ViewsMade, 0u);
            EXPECT_GT(Clients[k].Views->Fx.Taken(), 0u);
        }
    }
}

// What a client hears is the simulation's: the same requests on the same frames whether its
// engine frames come one per round frame or in bursts of 7, and nothing of a round it plays again.
TEST_F(ViewsBattle, SoundFollowsFrames) {
    Load(Assets / "Storage/en");
    const auto input = Input("duel.json");
    auto heard = [&](std::size_t client, std::vector<std::int32_t> stepMs, std::vector<std::int32_t> endAt,
                     bool* replayed = nullptr) {
        Testing::HeadlessOptions options;
        options.StepMs = std::move(stepMs);
        options.EndRoundAt = std::move(endAt);
        options.Views = On({client}, true);
        const auto result = Testing::HeadlessBattle(*Content, input, options).Run();
        EXPECT_EQ(Testing::HeadlessBattle::Difference(*Content, input, options, result), "");
        if (replayed != nullptr) *replayed = result.Rounds.at(0).Replayed.at(client);
        return Heard(client);
    };
    const auto steady = heard(1, {16, 16}, {});
    // The first round, pinned: change it only on purpose, with the reason in the commit.
    const std::vector<std::string> firstRound = {
        "round 0 frame 67 Hit",   "round 0 frame 116 Hit",  "round 0 frame 116 Hit",  "round 0 frame 124 Hit",
        "round 0 frame 124 Hit",  "round 0 frame 124 Hit",  "round 0 frame 175 Hit",  "round 0 frame 176 Hit",
        "round 0 frame 176 Hit",  "round 0 frame 177 Hit",  "round 0 frame 177 Hit",  "round 0 frame 236 Hit",
        "round 0 frame 244 Hit",  "round 0 frame 244 Hit",  "round 0 frame 244 Hit",  "round 0 frame 296 Hit",
        "round 0 frame 304 Hit",  "round 0 frame 355 Hit",  "round 0 frame 356 Hit",  "round 0 frame 364 Hit",
        "round 0 frame 364 Hit",  "round 0 frame 364 Death", "round 0 frame 369 Hit",  "round 0 frame 382 Hit",
        "round 0 frame 416 Hit",  "round 0 frame 592 Hit",  "round 0 frame 671 Hit",  "round 0 frame 1735 Hit",
        "round 0 frame 1985 Hit",
    };
    ASSERT_GT(steady.size(), firstRound.size());
    EXPECT_EQ(std::vector<std::string>(steady.begin(), steady.begin() + static_cast<std::ptrdiff_t>(firstRound.size())),
              firstRound);
    EXPECT_EQ(steady[firstRound.size()].rfind("round 1 ", 0), 0u) << steady[firstRound.size()];
    EXPECT_EQ(steady.size(), 63u);
    EXPECT_EQ(heard(1, {16, 117}, {}), steady);

    // A round the master ends early, at a frame it has run past in a burst: it plays the round
    // again unheard, so it heard each frame once, in order, and up to the master's last
    // frame just what a client that never ran past heard.
    std::size_t replays = 0;
    for (std::int32_t end = 300; end <= 306; ++end) {
        SCOPED_TRACE(end);
        const auto lockstep = heard(0, {16, 16}, {end});
        bool replayed = false;
        const auto bursts = heard(0, {117, 16}, {end}, &replayed);
        replays += replayed ? 1 : 0;
        auto roundZero = [end](const std::vector<std::string>& lines, bool upToEnd) {
            std::vector<std::string> kept;
            for (const auto& line : lines) {
                if (line.rfind("round 0 ", 0) != 0) continue;
                const std::int32_t frame = std::stoi(line.substr(std::string("round 0 frame ").size()));
                if (!upToEnd || frame <= end) kept.push_back(line);
            }
            return kept;
        };
        const auto all = roundZero(bursts, false);
        for (std::size_t i = 1; i < all.size(); ++i) {
            EXPECT_LE(std::stoi(all[i - 1].substr(14)), std::stoi(all[i].substr(14))) << all[i];
        }
        EXPECT_EQ(roundZero(bursts, true), roundZero(lockstep, true));
    }
    EXPECT_GT(replays, 0u);
}

}  // namespace
}  // namespace HeadlessBattles
