#pragma once
// A string-keyed dictionary that keeps its entries in insertion order; replacing a key's value
// keeps its place. It is the keyed part of an AMF3 array (`Amf`) and the dynamic part of a
// mixed array (`CMixArray`). Small dictionaries are searched in order; from a few dozen keys on a
// hash index over the entries keeps look-ups (and the decoder's last-key-wins check) constant.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/amf/internal/short_text.h"

namespace AmfData {

// A fast hash of short texts for the in-memory tables of the codec; never iterated in its order.
inline std::size_t HashText(std::string_view text) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ text.size();
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    if (left > 0) {
        // The tail is read with whole loads that may overlap bytes already hashed: a copy of a
        // variable length would go through the stack and stall the multiply on its reload.
        std::uint64_t word = 0;
        if (text.size() >= 8) {
            std::memcpy(&word, text.data() + text.size() - 8, 8);
        } else if (left >= 4) {
            std::uint32_t low = 0;
            std::uint32_t high = 0;
            std::memcpy(&low, at, 4);
            std::memcpy(&high, at + left - 4, 4);
            word = (std::uint64_t{high} << 32) | low;
        } else {
            word = std::uint64_t{static_cast<unsigned char>(at[0])} |
                   std::uint64_t{static_cast<unsigned char>(at[left / 2])} << 8 |
                   std::uint64_t{static_cast<unsigned char>(at[left - 1])} << 16;
        }
        hash = (hash ^ word) * 0x94D049BB133111EBull;
        hash ^= hash >> 29;
    }
    // The tables mask the low bits, which a multiply fills from the low input bits only: texts
    // that differ in their last bytes ("flag_1", "flag_2") would share them without this last
    // mix of the high half into the low one.
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ull;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

template <class V, class Alloc = std::allocator<std::pair<std::string, V>>>
class OrderedDictionary {
public:
    using key_type = std::string;
    using mapped_type = V;
    using Entry = std::pair<std::string, V>;
    using Entries = std::vector<Entry, Alloc>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    OrderedDictionary() = default;
    // The entries' storage comes from the allocator.
    explicit OrderedDictionary(const Alloc& allocator) : _entries(allocator) {}

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Reserve(std::size_t count) { _entries.reserve(count); }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const Entry& EntryAt(std::size_t position) const { return _entries[position]; }

    V* Find(std::string_view key) {
        std::size_t at = IndexOf(key);
        return at == kAbsent ? nullptr : &_entries[at].second;
    }
    const V* Find(std::string_view key) const {
        std::size_t at = IndexOf(key);
        return at == kAbsent ? nullptr : &_entries[at].second;
    }
    bool ContainsKey(std::string_view key) const { return IndexOf(key) != kAbsent; }

    // The value under the key, added default-constructed at the end when absent. The reference
    // lasts until the next change of the dictionary's entries.
    V& GetOrAdd(std::string_view key) {
        std::size_t at = IndexOf(key);
        if (at != kAbsent) return _entries[at].second;
        return Append(key, V());
    }

    // Stores the value under the key: an existing key keeps its place, a new one goes last.
    V& Set(std::string_view key, V value) {
        std::size_t at = IndexOf(key);
        if (at != kAbsent) {
            _entries[at].second = std::move(value);
            return _entries[at].second;
        }
        return Append(key, std::move(value));
    }

    // As Set, taking over the key's storage.
    V& SetOwnedKey(std::string&& key, V value) {
        std::size_t at = IndexOf(key);
        if (at != kAbsent) {
            _entries[at].second = std::move(value);
            return _entries[at].second;
        }
        return Append(std::move(key), std::move(value));
    }

    // Adds a key the caller knows to be absent, without looking for it.
    V& AppendAbsent(std::string_view key, V value) { return Append(key, std::move(value)); }

    // Bulk appends, for a reader that checks the keys itself (the decoder): AppendUnindexed adds
    // an Undefined value under the key without looking for it or keeping the index, and
    // IndexAppended must follow before any other use. IndexAppended builds the index the count
    // needs; with `checkRepeats` it returns false when two keys are equal, as the index finds
    // that at little cost, and FoldRepeatedKeys must follow, which leaves each repeated key in
    // its first place with its last value, as Set would.
    V& AppendUnindexed(std::string_view key) { return EmplaceEntry(key).second; }
    // The longest key the string keeps in its own buffer.
    static constexpr std::size_t kInlineKey = 15;

    // As AppendUnindexed, for a key whose first kInlineKey bytes can be read however short it is:
    // a key that fits the string's own buffer is then copied with a fixed size, which needs no
    // branch on its length, and cut to it.
    V& AppendUnindexedReadable(std::string_view key) {
        if (key.size() > kInlineKey || _entries.size() == _entries.capacity()) return EmplaceEntry(key).second;
        // The entry's place is taken before the append, which has room and moves nothing: the
        // compiler then knows the length it just wrote, and the cut is two stores.
        Entry* entry = _entries.data() + _entries.size();
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key.data(), kInlineKey),
                              std::forward_as_tuple());
        entry->first.resize(key.size());
        return entry->second;
    }

    bool IndexAppended(bool checkRepeats) {
        // Most parts are small and had no index: nothing to do, inline.
        if (_entries.size() < kIndexFrom && _slots.empty()) return true;
        return BuildIndex(checkRepeats);
    }

    void FoldRepeatedKeys() {
        Entries appended(_entries.get_allocator());
        appended.swap(_entries);
        std::vector<std::uint32_t>().swap(_slots);
        _entries.reserve(appended.size());
        for (Entry& entry : appended) Set(entry.first, std::move(entry.second));
    }

    // Below this many entries an ordered scan is faster than hashing.
    static constexpr std::size_t kIndexFrom = 24;

    bool Remove(std::string_view key) {
        std::size_t at = IndexOf(key);
        if (at == kAbsent) return false;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        BuildIndex(false);
        return true;
    }

    void Clear() {
        Entries(_entries.get_allocator()).swap(_entries);
        std::vector<std::uint32_t>().swap(_slots);
    }

private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    static std::size_t Hash(std::string_view key) { return HashText(key); }

    std::size_t IndexOf(std::string_view key) const {
        if (_slots.empty()) {
            for (std::size_t i = 0; i < _entries.size(); ++i) {
                if (_entries[i].first == key) return i;
            }
            return kAbsent;
        }
        std::size_t mask = _slots.size() - 1;
        for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
            std::uint32_t slot = _slots[s];
            if (slot == 0) return kAbsent;
            if (_entries[slot - 1].first == key) return slot - 1;
        }
    }

    // The key's text goes straight into its entry (a view is copied once, a string moved once).
    template <class K>
    V& Append(K&& key, V value) {
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                              std::forward_as_tuple(std::move(value)));
        if (!_slots.empty() && _entries.size() * 2 <= _slots.size()) {
            Insert(_entries.size() - 1);
        } else if (_entries.size() >= kIndexFrom) {
            BuildIndex(false);
        }
        return _entries.back().second;
    }

    // A key that fits the string's own buffer is made as 15 zero bytes, filled and cut to its
    // length: that keeps the copy inline, where one of a variable length calls the C library.
    Entry& EmplaceEntry(std::string_view key) {
        if (key.size() > kInlineKey) {
            return _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                         std::forward_as_tuple());
        }
        Entry& entry = _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(kInlineKey, '\0'),
                                             std::forward_as_tuple());
        Internal::CopyText(entry.first.data(), key.data(), key.size());
        entry.first.resize(key.size());
        return entry;
    }

    void Insert(std::size_t position) {
        std::size_t mask = _slots.size() - 1;
        std::size_t s = Hash(_entries[position].first) & mask;
        while (_slots[s] != 0) s = (s + 1) & mask;
        _slots[s] = static_cast<std::uint32_t>(position + 1);
    }

    // The index the count needs, built anew; with `checkRepeats`, false (and no index) as soon
    // as two keys are equal.
    [[gnu::noinline]] bool BuildIndex(bool checkRepeats) {
        if (_entries.size() < kIndexFrom) {
            std::vector<std::uint32_t>().swap(_slots);
            return true;
        }
        std::size_t capacity = 64;
        while (capacity < _entries.size() * 4) capacity *= 2;
        _slots.assign(capacity, 0);
        const std::size_t mask = capacity - 1;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            const std::string_view key = _entries[i].first;
            std::size_t s = Hash(key) & mask;
            for (; _slots[s] != 0; s = (s + 1) & mask) {
                if (checkRepeats && Internal::SameText(_entries[_slots[s] - 1].first, key)) {
                    std::vector<std::uint32_t>().swap(_slots);
                    return false;
                }
            }
            _slots[s] = static_cast<std::uint32_t>(i + 1);
        }
        return true;
    }

    Entries _entries;
    // Open-addressing table of entry positions + 1 (0 = free), empty while the dictionary is small.
    std::vector<std::uint32_t> _slots;
};

}  // namespace AmfData
