#include "battle_client/testing/rig_content.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "data/tables/game_settings.h"

namespace ORV::Battle::Controllers::Testing {

std::filesystem::path FactsOfContent(const std::filesystem::path& content) {
    return content.parent_path().parent_path() / "Content" / "Facts";
}

void LoadPack(const std::filesystem::path& content, const std::filesystem::path& facts,
              ORV::Battle::Testing::SimPack& pack) {
    ORV::Battle::Testing::LoadSimPack(content, facts.empty() ? FactsOfContent(content) : facts, pack);
}

ORV::Battle::Testing::SimPack& SharedPack(const std::filesystem::path& content, const std::filesystem::path& facts) {
    static std::mutex mutex;
    // Never freed: the store's rows may be read while the process exits.
    static auto* packs = new std::map<std::pair<std::filesystem::path, std::filesystem::path>,
                                      std::unique_ptr<ORV::Battle::Testing::SimPack>>;
    const std::lock_guard<std::mutex> lock(mutex);
    auto& pack = (*packs)[{content, facts}];
    if (!pack) {
        auto loaded = std::make_unique<ORV::Battle::Testing::SimPack>();
        LoadPack(content, facts, *loaded);
        pack = std::move(loaded);
    }
    return *pack;
}

RigOptions RigOf(ORV::Battle::Testing::SimPack& pack, const ORV::Battle::Testing::HeadlessInput& input,
                 std::int32_t seed) {
    RigOptions options;
    options.Mode = input.Mode;
    options.Seed = seed;
    const auto* game = pack.Storage.GameSettings();
    options.WinRounds = game != nullptr ? game->WinRoundsCount : 0;
    options.Content = {&pack.Storage, &pack.Settings, &pack.Tweaks, {}};
    for (const auto& seat : input.Seats) {
        RigSeat rig{seat.PlayerId, seat.Team, seat.Order};
        rig.Bot = seat.Bot;
        for (const auto& round : seat.Rounds) {
            rig.Rounds.emplace_back();
            for (const auto& unit : round) rig.Rounds.back().push_back({unit.Card, unit.Level, unit.Cell, unit.Stationary});
        }
        options.Seats.push_back(std::move(rig));
    }
    return options;
}

}  // namespace ORV::Battle::Controllers::Testing
