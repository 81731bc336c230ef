/*
 * Finds which units touch a given unit and updates its contact list without walking the whole unit
 * list. Build sorts the units open to talents by column and y, and notes the place of each listed
 * unit by its handle's slot. Contacts cuts one stretch out of that order, and UpdateCollisions
 * takes the result. Places are indices into the manager's own list, so both need a fresh Build
 * once that list has changed.
 */
#include "battle/loop/contact_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/controllers/battle_manager.h"
#include "battle/units/battle_unit.h"

namespace ORV::Battle::Logic {

namespace {

constexpr std::uint32_t NoIndex = std::numeric_limits<std::uint32_t>::max();

// A y that is not a number goes last and touches nobody.
bool YBefore(float a, float b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

}  // namespace

void ContactIndex::Build(const BattleManager& manager) {
    _manager = &manager;
    _entries.clear();
    // Slots filled by an earlier build are blanked first, or a unit that has left the list would
    // still be found at its old place.
    std::fill(_bySlot.begin(), _bySlot.end(), NoIndex);
    for (std::size_t i = 0; i < manager.Units.size(); ++i) {
        const UnitHandle handle = manager.Units[i];
        const BattleUnit* unit = manager.Get(handle);
        if (unit == nullptr) continue;
        if (handle.Slot >= _bySlot.size()) _bySlot.resize(static_cast<std::size_t>(handle.Slot) + 1, NoIndex);
        _bySlot[handle.Slot] = static_cast<std::uint32_t>(i);
        if (unit->CanBeTalentTarget()) {
            _entries.push_back({unit->LogicCoords.Col, unit->LogicPosition.Y, static_cast<std::uint32_t>(i)});
        }
    }
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        if (a.Col != b.Col) return a.Col < b.Col;
        if (YBefore(a.Y, b.Y)) return true;
        if (YBefore(b.Y, a.Y)) return false;
        return a.Index < b.Index;
    });
    // The marks only grow and keep their old values: each update takes a new stamp, so what
    // earlier ones left matches nothing.
    if (_contactMark.size() < manager.Units.size()) {
        _contactMark.resize(manager.Units.size(), 0);
        _knownMark.resize(manager.Units.size(), 0);
    }
}

std::int64_t ContactIndex::ListIndex(UnitHandle handle) const {
    if (handle.Slot >= _bySlot.size() || _bySlot[handle.Slot] == NoIndex) return -1;
    const std::uint32_t index = _bySlot[handle.Slot];
    // A slot may have passed to another unit since the handle was given; comparing whole handles
    // makes a stale one count as not listed.
    if (_manager->Units[index] != handle) return -1;
    return index;
}

void ContactIndex::Contacts(std::size_t index, const BattleUnit& unit, float reach,
                            std::vector<std::uint32_t>& out) const {
    out.clear();
    const std::int32_t col = unit.LogicCoords.Col;
    const float y = unit.LogicPosition.Y;
    const auto first = std::lower_bound(_entries.begin(), _entries.end(), col,
                                        [](const Entry& e, std::int32_t c) { return e.Col < c; });
    const auto end = std::upper_bound(first, _entries.end(), col,
                                      [](std::int32_t c, const Entry& e) { return c < e.Col; });
    // The difference grows with y: the units closer than `reach` are one stretch.
    const auto from = std::partition_point(first, end, [&](const Entry& e) { return e.Y - y <= -reach; });
    // Both bounds are strict: at y 5 and reach 1.5, entries at 3.5 and 6.5 stay out and 3.75 comes
    // in. A y that is not a number, in the entry or the unit, fails both tests and gives no
    // contact.
    const auto to = std::partition_point(from, end, [&](const Entry& e) { return e.Y - y < reach; });
    for (auto e = from; e < to; ++e) {
        if (e->Index != index) out.push_back(e->Index);
    }
    std::sort(out.begin(), out.end());
}

// With known contacts A, B and touching units B, C, all listed, A leaves, B keeps its place and C
// is appended, so NewCollisions holds C alone.
void ContactIndex::UpdateCollisions(std::size_t index, BattleUnit& unit, const std::vector<std::uint32_t>& contacts) {
    // Fresh marks hold 0, so when the counter wraps the marks are cleared and it goes on from 1.
    if (++_stamp == 0) {
        std::fill(_contactMark.begin(), _contactMark.end(), 0);
        std::fill(_knownMark.begin(), _knownMark.end(), 0);
        _stamp = 1;
    }
    for (std::uint32_t contact : contacts) _contactMark[contact] = _stamp;
    unit.NewCollisions.clear();
    _kept.clear();
    for (UnitHandle known : unit.Collisions) {
        const std::int64_t at = ListIndex(known);
        // Only a unit met in the list and no longer touching leaves.
        if (at < 0 || static_cast<std::size_t>(at) == index) {
            _kept.push_back(known);
            continue;
        }
        if (_contactMark[static_cast<std::size_t>(at)] != _stamp) continue;
        _kept.push_back(known);
        _knownMark[static_cast<std::size_t>(at)] = _stamp;
    }
    unit.Collisions.swap(_kept);
    for (std::uint32_t contact : contacts) {
        if (_knownMark[contact] == _stamp) continue;
        const UnitHandle handle = _manager->Units[contact];
        unit.Collisions.push_back(handle);
        unit.NewCollisions.push_back(handle);
    }
}

}  // namespace ORV::Battle::Logic
