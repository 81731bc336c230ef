// The probe's headless battles: battle_sim's sample battles with and without views.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "battle/loop/testing/headless_battle.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/views/testing/headless_views.h"
#include "battle/views/testing/pack_templates.h"
#include "data/tables/game_settings.h"
#include "tools/determinism_probe/probe_groups.h"

namespace {

// battle_sim's battles on one pack: the master's digest at the start of every frame of every
// round, and the result. `bot`: a bot row that plays every seat (its choices, shops and think
// times then decide the squads).
void HeadlessBattles(const std::filesystem::path& content, std::initializer_list<const char*> files,
                     std::int32_t bot = 0) {
    const std::filesystem::path root = CB_SOURCE_DIR;
    ORV::Battle::Testing::SimPack pack;
    ORV::Battle::Testing::LoadSimPack(content, root / "assets/Content/Facts", pack);
    // The cards' view templates time the fight with their animation lengths.
    const auto templates = ORV::Battle::Views::Testing::PackTemplates(root / "assets", pack.Storage);
    const ORV::Battle::Testing::HeadlessContent headless{pack.Storage, pack.Settings, pack.Tweaks, templates.Durations(),
                                                         templates.AttackAnimations()};
    for (const char* file : files) {
        auto input =
            ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(root / "tools/battle_sim/battles" / file));
        for (auto& seat : input.Seats) seat.Bot = bot;
        const char* group = bot != 0 ? "Battle.HeadlessBots" : "Battle.Headless";
        ORV::Battle::Testing::HeadlessOptions options;
        options.Seed = bot != 0 ? 3 : 1;
        const auto result = ORV::Battle::Testing::HeadlessBattle(headless, input, options).Run();
        for (const auto& round : result.Rounds) {
            const auto& digests = round.Digests[0];
            for (std::size_t frame = 0; frame < digests.size(); ++frame) {
                std::printf("%s %s %d %zu = %016" PRIx64 "\n", group, file, round.Index, frame, digests[frame]);
            }
            std::printf("%s %s %d end = %d %d %d\n", group, file, round.Index, round.Verdict.LastFrame,
                        round.BlueCastles[0], round.RedCastles[0]);
        }
        std::printf("%s %s winner = %s\n", group, file, ORV::Battle::Testing::WinnerName(result.Winner).c_str());
    }
}

// The same battles with views on every client: whether every client's digest of every frame
// equals the run without views.
void HeadlessViewsBattles(const std::filesystem::path& content, std::initializer_list<const char*> files) {
    const std::filesystem::path root = CB_SOURCE_DIR;
    ORV::Battle::Testing::SimPack pack;
    ORV::Battle::Testing::LoadSimPack(content, root / "assets/Content/Facts", pack);
    const auto templates = std::make_shared<const ORV::Battle::Views::CardViewTemplates>(
        ORV::Battle::Views::Testing::PackTemplates(root / "assets", pack.Storage));
    const ORV::Battle::Testing::HeadlessContent headless{pack.Storage, pack.Settings, pack.Tweaks, templates->Durations(),
                                                         templates->AttackAnimations()};
    const auto* game = pack.Storage.GameSettings();
    for (const char* file : files) {
        const auto input =
            ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(root / "tools/battle_sim/battles" / file));
        ORV::Battle::Testing::HeadlessOptions options;
        options.Seed = 1;
        const auto plain = ORV::Battle::Testing::HeadlessBattle(headless, input, options).Run();
        options.Views = ORV::Battle::Views::Testing::ViewsOn(
            {.Skeleton = headless.Skeleton, .Settings = &pack.Settings, .Templates = templates,
             .HpInCell = game != nullptr ? game->HpInCell : 0});
        const auto drawn = ORV::Battle::Testing::HeadlessBattle(headless, input, options).Run();
        bool same = plain.Rounds.size() == drawn.Rounds.size();
        for (std::size_t r = 0; same && r < plain.Rounds.size(); ++r) same = plain.Rounds[r].Digests == drawn.Rounds[r].Digests;
        std::printf("Battle.HeadlessViews %s same = %d\n", file, same ? 1 : 0);
    }
}

}  // namespace

void HeadlessGroup() {
    const std::filesystem::path root = CB_SOURCE_DIR;
    HeadlessBattles(root / "assets/Storage/en", {"duel.json", "coop.json"});
    // The sample pack's default bot on every seat.
    HeadlessBattles(root / "assets/Storage/en", {"duel.json", "coop.json"}, 1);
    // Views on every client change no digest.
    HeadlessViewsBattles(root / "assets/Storage/en", {"duel.json", "coop.json"});
    // The talents pack is compiled in the host build; a build that cannot find it prints nothing.
    const std::filesystem::path talents = CB_TALENTS_PACK;
    if (std::filesystem::is_directory(talents)) HeadlessBattles(talents, {"talents_duel.json", "talents_coop.json"});
}
