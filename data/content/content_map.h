#pragma once
// A small map of content (skill code to start value, quest type to count): entries in file order,
// each key once. Refilled in place by its field reader on every update.

#include <cstdint>
#include <utility>
#include <vector>

namespace ORV::Data {

template <class Key>
class ContentMap {
public:
    using Entry = std::pair<Key, std::int32_t>;

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    const std::int32_t* Find(const Key& key) const {
        for (const Entry& entry : _entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    void Clear() { _entries.clear(); }
    // False when the key is already present (the entry is not added).
    bool Add(Key key, std::int32_t value) {
        if (Contains(key)) return false;
        _entries.emplace_back(std::move(key), value);
        return true;
    }

private:
    std::vector<Entry> _entries;
};

}  // namespace ORV::Data
