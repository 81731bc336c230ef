/*
 * Finds, for one attacker, the nearest unit of another team within reach, and the distance left to
 * the unit in sight that comes last in the manager's list. Build gathers the units that can be
 * attacked into one array sorted by team, column and y, cuts it into groups of one team and
 * column, and prepares a table for finding the latest list position in any range. FilterAttack
 * then answers with binary searches in the groups it needs. Its answers reflect the positions at
 * the last Build, so Build has to run again after units move.
 */
#include "battle/targeting/attack_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/controllers/battle_manager.h"
#include "battle/targeting/nearly_sorted.h"
#include "battle/units/battle_unit.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Logic {

bool AttackIndex::Listed(const Entry& a, const Entry& b) {
    if (a.Team != b.Team) return a.Team < b.Team;
    if (a.Col != b.Col) return a.Col < b.Col;
    if (a.Y != b.Y) return a.Y < b.Y;
    // The list index makes the order total, so units at the same y stand in list order.
    // FilterAttack relies on this when it looks only at the first unit of each y.
    return a.Index < b.Index;
}

void AttackIndex::Build(const BattleManager& manager) {
    _groups.clear();
    // With the same units in the list and the same ones in reach of attacks, last frame's order
    // is refreshed and nearly sorted already.
    bool same = manager.Units == _units;
    // Resizing keeps the flags of the previous build, which the loop below compares with the new
    // ones before overwriting them.
    _eligible.resize(manager.Units.size());
    // A card's class is looked up in the content; a frame asks once per card.
    _ignoring.clear();
    auto ignores = [this](const ServerData::Cards* card) {
        if (card == nullptr) return false;
        for (const auto& [known, ignore] : _ignoring) {
            if (known == card) return ignore;
        }
        const bool ignore = card->IsIgnoreAttacks();
        _ignoring.emplace_back(card, ignore);
        return ignore;
    };
    for (std::size_t i = 0; i < manager.Units.size(); ++i) {
        const BattleUnit* unit = manager.Get(manager.Units[i]);
        // A y that is not a number has no place in the sort order and would break the binary
        // searches, so such a unit is left out here.
        const bool eligible = unit != nullptr && unit->Hp >= 1 &&
                              unit->IsChannelAllow(BattleUnitChannelsE::AttackReceiver) && !ignores(unit->Card) &&
                              !std::isnan(unit->LogicPosition.Y);
        if (static_cast<bool>(_eligible[i]) != eligible) same = false;
        _eligible[i] = eligible;
    }
    if (same) {
        // Index stays valid because the list is unchanged; only the sort keys can have moved.
        for (Entry& e : _entries) {
            const BattleUnit& unit = *e.Unit;
            e.Team = static_cast<std::int32_t>(unit.Team);
            e.Col = unit.LogicCoords.Col;
            e.Y = unit.LogicPosition.Y;
        }
        SortNearlySorted(_entries, Listed);
    } else {
        _units = manager.Units;
        _entries.clear();
        for (std::size_t i = 0; i < manager.Units.size(); ++i) {
            if (!_eligible[i]) continue;
            BattleUnit* unit = manager.Get(manager.Units[i]);
            // A y that is not a number is never in sight.
            _entries.push_back({static_cast<std::int32_t>(unit->Team), unit->LogicCoords.Col, unit->LogicPosition.Y,
                                static_cast<std::int32_t>(i), unit});
        }
        std::sort(_entries.begin(), _entries.end(), Listed);
    }
    for (std::uint32_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        // Sorting makes each team and column one contiguous run. Entries with (team, column) of
        // (1,2), (1,2), (1,3) give the ranges [0,2) and [2,3).
        if (_groups.empty() || _groups.back().Team != e.Team || _groups.back().Col != e.Col) {
            _groups.push_back({e.Team, e.Col, i, i});
        }
        _groups.back().End = i + 1;
    }
    const std::size_t n = _entries.size();
    // Level k covers spans of 2^k entries, up to the longest that fits. Five entries need three
    // levels, with spans of 1, 2 and 4; an empty array keeps one empty level.
    std::size_t levels = 1;
    while ((std::size_t{1} << levels) <= n) ++levels;
    // The table only grows. Higher levels left from a larger build are not read, since LastInList
    // picks a level by a length that is at most n.
    if (_lastIndex.size() < levels) _lastIndex.resize(levels);
    _lastIndex[0].resize(n);
    for (std::size_t i = 0; i < n; ++i) _lastIndex[0][i] = static_cast<std::uint32_t>(i);
    for (std::size_t k = 1; k < levels; ++k) {
        const std::size_t half = std::size_t{1} << (k - 1);
        const std::vector<std::uint32_t>& below = _lastIndex[k - 1];
        std::vector<std::uint32_t>& level = _lastIndex[k];
        // One slot per start at which a full span fits: with five entries, level 1 has four slots
        // and level 2 has two. Each joins two neighbouring half spans from the level below.
        level.resize(n + 1 - 2 * half);
        for (std::size_t i = 0; i < level.size(); ++i) level[i] = Later(below[i], below[i + half]);
    }
}

std::uint32_t AttackIndex::Later(std::uint32_t a, std::uint32_t b) const {
    // Compares list indexes but returns a position in _entries.
    return _entries[a].Index < _entries[b].Index ? b : a;
}

// The range must not be empty. Two spans of the largest fitting power of two cover it from both
// ends: for [1,6) they start at 1 and 2 with length 4. Their overlap does no harm when taking a
// maximum.
std::uint32_t AttackIndex::LastInList(std::uint32_t begin, std::uint32_t end) const {
    const std::uint32_t length = end - begin;
    std::size_t k = 0;
    while ((std::uint32_t{2} << k) <= length) ++k;
    return Later(_lastIndex[k][begin], _lastIndex[k][end - (std::uint32_t{1} << k)]);
}

std::pair<BattleUnit*, std::optional<float>> AttackIndex::FilterAttack(const AttackSight& s) const {
    // Between two ends either of which is not a number, nothing lies.
    if (std::isnan(s.Y) || std::isnan(s.Sight) || s.Band < 0) return {nullptr, std::nullopt};
    const float low = std::min(s.Y, s.Sight);
    const float high = std::max(s.Y, s.Sight);
    // A reach that is not a number rules out a target, but the distance is still worked out from
    // sight alone.
    const bool reachable = !std::isnan(s.Reach);
    // Reach is cut to what is in sight. With Y 10, Sight 16 and Reach 13 the window is 10 to 13;
    // with Reach 4, on the other side, only y 10 itself remains.
    const float reachLow = reachable ? std::max(low, std::min(s.Y, s.Reach)) : 0;
    const float reachHigh = reachable ? std::min(high, std::max(s.Y, s.Reach)) : 0;

    BattleUnit* target = nullptr;
    float best = std::numeric_limits<float>::max();
    std::int32_t bestIndex = 0;
    std::int32_t last = -1;
    float lastY = 0;
    auto byY = [](const Entry& e, float y) { return e.Y < y; };
    auto yBy = [](float y, const Entry& e) { return y < e.Y; };
    auto consider = [&](const Entry& e) {
        const float distance = std::fabs(s.Y - e.Y);
        // False ends the walk, as units further on are no nearer. An equal distance goes on,
        // because rounding can make two different y values equally far; the lower list index wins
        // such ties, also between groups.
        if (distance > best) return false;
        if (distance < best || (target != nullptr && distance == best && e.Index < bestIndex)) {
            target = e.Unit;
            best = distance;
            bestIndex = e.Index;
        }
        return true;
    };
    // The sums are 64-bit so that a column or band near the 32-bit limits cannot overflow.
    const std::int64_t fromCol = static_cast<std::int64_t>(s.Col) - s.Band;
    const std::int64_t toCol = static_cast<std::int64_t>(s.Col) + s.Band;
    auto group = _groups.begin();
    while (group != _groups.end()) {
        if (group->Team == s.Team) {
            const std::int32_t team = group->Team;
            group = std::find_if(group, _groups.end(), [team](const Group& g) { return g.Team != team; });
            continue;
        }
        if (group->Col < fromCol) {
            const std::int32_t team = group->Team;
            // Within the sorted groups this test holds for a leading run only, so the search stops
            // at the team's first column in the band, or at the next team if there is none.
            group = std::lower_bound(group, _groups.end(), fromCol, [team](const Group& g, std::int64_t col) {
                return g.Team == team && g.Col < col;
            });
            continue;
        }
        if (group->Col > toCol) {
            const std::int32_t team = group->Team;
            group = std::find_if(group, _groups.end(), [team](const Group& g) { return g.Team != team; });
            continue;
        }
        const auto first = _entries.begin() + group->Begin;
        const auto end = _entries.begin() + group->End;
        // Both ends of the sight range count as in sight.
        const auto from = std::lower_bound(first, end, low, byY);
        const auto to = std::upper_bound(from, end, high, yBy);
        if (from != to) {
            const Entry& latest = _entries[LastInList(static_cast<std::uint32_t>(from - _entries.begin()),
                                                      static_cast<std::uint32_t>(to - _entries.begin()))];
            // The distance comes from the unit latest in the list over all groups, not from the
            // nearest or farthest one.
            if (latest.Index > last) {
                last = latest.Index;
                lastY = latest.Y;
            }
            if (reachable && reachLow <= reachHigh) {
                const auto reachFrom = std::lower_bound(from, to, reachLow, byY);
                const auto reachTo = std::upper_bound(reachFrom, to, reachHigh, yBy);
                // Distances grow away from the unit's own y on either side. Of the units at one y
                // the first is the earliest in the list, so each y is looked at once.
                const auto middle = std::lower_bound(reachFrom, reachTo, s.Y, byY);
                for (auto e = middle; e != reachTo && consider(*e);) e = std::upper_bound(e, reachTo, e->Y, yBy);
                for (auto e = middle; e != reachFrom;) {
                    // Steps down to the next lower y and then to its first entry, the earliest in
                    // the list.
                    e = std::lower_bound(reachFrom, e, (e - 1)->Y, byY);
                    if (!consider(*e)) break;
                }
            }
        }
        ++group;
    }
    // List indexes start at 0, so -1 means nothing was in sight, and then there is no target
    // either.
    if (last < 0) return {target, std::nullopt};
    // With Y 10, the last unit at 16 and Stop 2 the result is 4; a unit at 11 gives -1, so the
    // value can be negative.
    return {target, std::fabs(s.Y - lastY) - s.Stop};
}

}  // namespace ORV::Battle::Logic
