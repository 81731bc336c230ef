#pragma once
// A dictionary by 32-bit id that keeps the order in which ids were first added, as the profile's
// collections are refilled in the server object's order and walked in that order ("the first
// chest in progress", "quests in list order"). Collections hold tens of entries: a linear find.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ORV::Data {

template <class T>
class IdMap {
public:
    using Entry = std::pair<std::int32_t, T>;

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    T* Find(std::int32_t id) {
        for (Entry& entry : _entries)
            if (entry.first == id) return &entry.second;
        return nullptr;
    }
    const T* Find(std::int32_t id) const { return const_cast<IdMap*>(this)->Find(id); }
    bool Contains(std::int32_t id) const { return Find(id) != nullptr; }

    // A present id keeps its place and takes the new value.
    T& Set(std::int32_t id, T value) {
        if (T* held = Find(id)) return *held = std::move(value);
        return _entries.emplace_back(id, std::move(value)).second;
    }
    // The position the id held, or none when absent.
    std::optional<std::size_t> Erase(std::int32_t id) {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].first != id) continue;
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            return i;
        }
        return std::nullopt;
    }
    // An absent id goes in at the position (at the end past it); a present one takes the value.
    T& Insert(std::size_t position, std::int32_t id, T value) {
        if (T* held = Find(id)) return *held = std::move(value);
        position = position < _entries.size() ? position : _entries.size();
        return _entries.emplace(_entries.begin() + static_cast<std::ptrdiff_t>(position), id, std::move(value))->second;
    }

private:
    std::vector<Entry> _entries;
};

}  // namespace ORV::Data
