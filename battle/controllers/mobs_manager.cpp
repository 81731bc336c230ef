/*
 * Draws the mob placement of a battle: first the kinds by weight, then a free cell for each mob on
 * each side. Cells are chosen in a side's own half and transposed for Red only when written to the
 * result. The outcome depends on the order of calls on the two generators, so reordering steps
 * changes what a given seed yields.
 */
#include "battle/controllers/mobs_manager.h"

#include <algorithm>
#include <cmath>

#include "core/utils/random_utils.h"
#include "data/tables/effect_cells.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {
namespace {

// Negative, infinite and NaN weights count as zero, since a single one would spoil the sum the
// draw is scaled by.
float CleanWeight(float weight) { return std::isfinite(weight) && weight > 0 ? weight : 0.0f; }

bool TryGetEmptyCell(const MobPlacementInput& input, const ServerData::SpecialCells& kind,
                     const std::vector<bool>& taken, Platform::Random::Generator& draw, Coords& out) {
    const std::int32_t half = input.Field.y / 2;
    const std::int32_t cols = input.Field.x;
    const auto& forbidden = input.IsCoop ? kind.Conf->DisableCells2x2 : kind.Conf->DisableCells1x1;
    std::vector<Coords> candidates;
    for (std::int32_t row = 0; row < half; ++row) {
        for (std::int32_t col = 0; col < cols; ++col) {
            if (taken[static_cast<std::size_t>(row * cols + col)]) continue;
            bool banned = false;
            // Forbidden rows are counted from the opposite edge of the half: with a half of 4
            // rows, a point with Row 0 bans row 3.
            for (const auto& point : forbidden) banned = banned || (point && half - 1 - point->Row == row && point->Col == col);
            if (!banned) candidates.emplace_back(row, col);
        }
    }
    // With no free cell the function returns before touching the generator.
    if (candidates.empty()) return false;
    out = candidates[static_cast<std::size_t>(draw.Range(0, static_cast<int>(candidates.size())))];
    return true;
}

void AddFieldObjects(const MobPlacementInput& input, std::vector<Payloads::MobData>& result,
                     const std::vector<const ServerData::SpecialCells*>& kinds, bool transposed,
                     Platform::Random::Generator& draw) {
    // The grid belongs to this one call, so Blue and Red are filled independently of each other.
    std::vector<bool> taken(static_cast<std::size_t>(std::max(0, input.Field.y / 2 * input.Field.x)), false);
    for (const ServerData::SpecialCells* kind : kinds) {
        if (kind == nullptr) continue;
        for (std::int32_t i = 0; i < input.Options.SpawnCount; ++i) {
            Coords cell;
            // No cell now means none for further mobs of this kind either, but the next kind has
            // its own forbidden cells and is still tried.
            if (!TryGetEmptyCell(input, *kind, taken, draw, cell)) break;
            taken[static_cast<std::size_t>(cell.Row * input.Field.x + cell.Col)] = true;
            result.emplace_back(transposed ? cell.Transpose(input.Field) : cell, input.CellId(*kind));
        }
    }
}

}  // namespace

std::vector<const ServerData::SpecialCells*> MobsManager::GetRandomSpecialCells(const MobOptions& options,
                                                                                Platform::Random::Generator& draw) {
    std::vector<const ServerData::SpecialCells*> all;
    for (const auto& entry : options.SpawnCells) all.push_back(entry.Cell);
    // When every entry is wanted, weights do not matter and nothing is drawn; repeated entries
    // stay in the result.
    if (options.KindCount >= static_cast<std::int32_t>(options.SpawnCells.size())) return all;
    // Insertion-ordered: a later entry of the same cell replaces the weight in place.
    std::vector<std::pair<const ServerData::SpecialCells*, float>> weights;
    for (const auto& entry : options.SpawnCells) {
        auto it = std::find_if(weights.begin(), weights.end(), [&](const auto& w) { return w.first == entry.Cell; });
        if (it != weights.end()) {
            it->second = CleanWeight(entry.Weight);
        } else {
            weights.emplace_back(entry.Cell, CleanWeight(entry.Weight));
        }
    }
    // Merging repeats can leave too few distinct cells: entries A, A, A, B with KindCount 3 give
    // only two, so the full list is returned instead.
    if (static_cast<std::int32_t>(weights.size()) < options.KindCount) {
        Platform::Log::Error("Has doubles in SpawnCells.");
        return all;
    }
    std::vector<const ServerData::SpecialCells*> chosen;
    float sum = 0;
    for (const auto& w : weights) sum = sum + w.second;
    // Zero weights can never be drawn; stop when only those are left.
    std::int32_t drawable = 0;
    for (const auto& w : weights) drawable += w.second > 0 ? 1 : 0;
    // Without this cap the loop would never end once each drawable cell was chosen, because
    // repeats are not added.
    const std::int32_t wanted = std::min(options.KindCount, drawable);
    while (static_cast<std::int32_t>(chosen.size()) < wanted) {
        float r = draw.Range(0.0f, sum);
        const ServerData::SpecialCells* pick = weights.back().first;
        // The draw walks the weights: for 2, 0 and 3 the sum is 5, and r = 2.5 passes the first,
        // leaving 0.5, skips the zero and lands on the third.
        for (const auto& [cell, weight] : weights) {
            if (weight > 0 && 0 <= r && r <= weight) {
                pick = cell;
                break;
            }
            r = r - weight;
        }
        // A repeated pick is dropped and drawn again with the weights unchanged.
        if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end()) chosen.push_back(pick);
    }
    return chosen;
}

std::vector<Payloads::MobData> MobsManager::GenerateMobsData(const MobPlacementInput& input,
                                                             const std::vector<PlaceMobInfo>* fixed,
                                                             Platform::Random::Generator& shuffle,
                                                             Platform::Random::Generator& draw) {
    std::vector<Payloads::MobData> result;
    // A fixed placement is used as given and advances neither generator.
    if (fixed != nullptr) {
        for (const auto& entry : *fixed) {
            result.emplace_back(entry.InOpponentField ? entry.Cell.Transpose(input.Field) : entry.Cell,
                                entry.SpecialCellId);
        }
        return result;
    }
    auto kinds = GetRandomSpecialCells(input.Options, draw);
    // The order matters when cells run short, as earlier kinds take theirs first.
    ORV::Project::Utils::Shuffle(kinds, shuffle);
    if (!input.SkipBlue) AddFieldObjects(input, result, kinds, false, draw);
    if (!input.SkipRed) AddFieldObjects(input, result, kinds, true, draw);
    return result;
}

}  // namespace ORV::Battle::Logic
