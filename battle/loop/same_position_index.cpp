#include "battle/loop/same_position_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/controllers/battle_manager.h"
#include "battle/targeting/nearly_sorted.h"
#include "battle/units/battle_unit.h"

namespace ORV::Battle::Logic {

namespace {

constexpr std::uint32_t NoEntry = std::numeric_limits<std::uint32_t>::max();
// Closer than this (strictly) counts as the same spot.
constexpr float Near = 0.1f;

// Points and walks that are not numbers go last: no difference from them is ever near, and
// no walk is shorter than one.
bool PointBefore(float a, float b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

}  // namespace

float ProjectedPoint(const BattleUnit& unit) {
    return unit.LogicPosition.Y + unit.LogicDirection.Y * unit.NextAttackDistance;
}

bool SamePositionIndex::Before(const Entry& a, const Entry& b) {
    if (a.Team != b.Team) return a.Team < b.Team;
    if (a.Col != b.Col) return a.Col < b.Col;
    if (PointBefore(a.Point, b.Point)) return true;
    if (PointBefore(b.Point, a.Point)) return false;
    return PointBefore(a.Next, b.Next);
}

bool SamePositionIndex::Ordered(const Entry& a, const Entry& b) {
    if (Before(a, b)) return true;
    if (Before(b, a)) return false;
    return a.Index < b.Index;
}

void SamePositionIndex::Build(const BattleManager& manager) {
    _groups.clear();
    const std::size_t n = manager.Units.size();
    _place.assign(n, NoEntry);
    _group.assign(n, NoEntry);
    // With the same units in the list, last frame's order is refreshed and nearly sorted already.
    // A listed unit that is gone for good (its handle stale) makes the list a new one.
    std::size_t alive = 0;
    for (UnitHandle handle : manager.Units) alive += manager.Get(handle) != nullptr ? 1 : 0;
    if (manager.Units == _units && _entries.size() == alive) {
        for (Entry& e : _entries) {
            const BattleUnit& unit = *e.Unit;
            e.Team = static_cast<std::int32_t>(unit.Team);
            e.Col = unit.LogicCoords.Col;
            e.Point = ProjectedPoint(unit);
            e.Next = unit.NextAttackDistance;
        }
        SortNearlySorted(_entries, Ordered);
    } else {
        _units = manager.Units;
        _entries.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const BattleUnit* unit = manager.Get(manager.Units[i]);
            if (unit == nullptr) continue;
            _entries.push_back({static_cast<std::int32_t>(unit->Team), unit->LogicCoords.Col, ProjectedPoint(*unit),
                                unit->NextAttackDistance, static_cast<std::uint32_t>(i), unit});
        }
        std::sort(_entries.begin(), _entries.end(), Ordered);
    }
    for (std::uint32_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (_groups.empty() || _entries[_groups.back().Begin].Team != e.Team ||
            _entries[_groups.back().Begin].Col != e.Col) {
            _groups.push_back({i, i});
        }
        _groups.back().End = i + 1;
        _place[e.Index] = i;
        _group[e.Index] = static_cast<std::uint32_t>(_groups.size() - 1);
    }
}

std::int32_t SamePositionIndex::Count(std::size_t index, const BattleUnit& unit) const {
    if (index >= _place.size() || _place[index] == NoEntry) return 0;
    const Group& group = _groups[_group[index]];
    const float own = ProjectedPoint(unit);
    const auto first = _entries.begin() + group.Begin;
    const auto end = _entries.begin() + group.End;
    // The difference from the own point grows with the point: the near ones are one stretch.
    const auto from = std::partition_point(first, end, [own](const Entry& e) { return e.Point - own <= -Near; });
    const auto to = std::partition_point(from, end, [own](const Entry& e) { return e.Point - own < Near; });
    const float next = unit.NextAttackDistance;
    if (std::isnan(next)) return 0;
    // Units at one point are in order of their walks: those with shorter ones come first.
    std::int32_t count = 0;
    for (auto e = from; e != to;) {
        const float point = e->Point;
        const auto run = std::partition_point(e, to, [point](const Entry& x) { return !PointBefore(point, x.Point); });
        count += static_cast<std::int32_t>(std::partition_point(e, run, [next](const Entry& x) { return x.Next < next; }) - e);
        e = run;
    }
    return count;
}

void SamePositionIndex::Swap(std::uint32_t a, std::uint32_t b) {
    std::swap(_entries[a], _entries[b]);
    _place[_entries[a].Index] = a;
    _place[_entries[b].Index] = b;
}

void SamePositionIndex::Update(std::size_t index, const BattleUnit& unit) {
    if (index >= _place.size() || _place[index] == NoEntry) return;
    std::uint32_t at = _place[index];
    Entry& entry = _entries[at];
    entry.Point = ProjectedPoint(unit);
    entry.Next = unit.NextAttackDistance;
    const Group& group = _groups[_group[index]];
    while (at > group.Begin && Before(_entries[at], _entries[at - 1])) {
        Swap(at, at - 1);
        --at;
    }
    while (at + 1 < group.End && Before(_entries[at + 1], _entries[at])) {
        Swap(at, at + 1);
        ++at;
    }
}

}  // namespace ORV::Battle::Logic
