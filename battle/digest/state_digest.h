#pragma once
// A 64-bit digest of battle state, for telling whether the clients of a battle still agree.
//
// Hash: a stream of 64-bit words, one per field: ints as their two's complement, counts as their
// low four bytes, floats as their 32-bit pattern, bools as 0 or 1, every list preceded by its
// count. Each word is mixed in as h = (h ^ word) * 0x9e3779b97f4a7c15 from 0xcbf29ce484222325;
// a hash is read as h ^= h >> 33, h *= 0xff51afd7ed558ccd, h ^= h >> 33. Every step is a bijection
// of h, so a single differing field always changes the digest. Nothing else enters: no pointers, padding, addresses or unordered walks, so equal
// states give equal digests on every compiler and CPU. Each section (context, shared state,
// grid, ...) is hashed on its own too, and its start is fed into the whole as the section's name
// (its length, then its bytes in little-endian words of eight, the last one zero-filled).
//
// Scope Shared leaves out what clients may differ on while agreeing on the battle: battle-clock
// marks, timers, dropped frames, local unit numbering and view cells. Full keeps everything.
// With a dump attached every field is also written as "section.field = value".

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ORV::Battle::Digest {

enum class DigestScope { Shared, Full };

struct DigestLine {
    std::string Field;
    std::string Value;
};

// The index of the first line where two field dumps differ (in field or value); the shorter
// length when one is the start of the other; `a.size()` when they are equal.
inline std::size_t FirstLineApart(const std::vector<DigestLine>& a, const std::vector<DigestLine>& b) {
    std::size_t line = 0;
    while (line < a.size() && line < b.size() && a[line].Field == b[line].Field && a[line].Value == b[line].Value) {
        ++line;
    }
    return line;
}

class StateDigest {
public:
    explicit StateDigest(DigestScope scope, std::vector<DigestLine>* dump = nullptr);

    DigestScope Scope() const { return _scope; }
    bool Full() const { return _scope == DigestScope::Full; }

    void BeginSection(std::string_view name);
    void Int(std::string_view field, std::int64_t value) {
        Word(static_cast<std::uint64_t>(value));
        if (_dump != nullptr) DumpInt(field, value);
    }
    void Bool(std::string_view field, bool value) {
        Word(value ? 1 : 0);
        if (_dump != nullptr) DumpBool(field, value);
    }
    void Float(std::string_view field, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        Word(bits);
        if (_dump != nullptr) DumpFloat(field, bits);
    }
    void Count(std::string_view field, std::size_t count) {
        Word(count & 0xffff'ffffu);
        if (_dump != nullptr) DumpCount(field, count);
    }
    // Names of list elements: "States[1].SquadInfo[0].UniqId".
    void Push(std::string_view name, std::size_t index) {
        if (_dump != nullptr) PushName(name, index);
    }
    void Pop() {
        if (_dump != nullptr && !_path.empty()) _path.pop_back();
    }

    std::uint64_t Value() const { return Finish(_whole); }
    struct Section {
        std::string Name;
        std::uint64_t Hash;
    };
    const std::vector<Section>& Sections() const;
    std::uint64_t SectionHash(std::string_view name) const;

private:
    static constexpr std::uint64_t Basis = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t Multiplier = 0x9e3779b97f4a7c15ull;

    // One multiply per word keeps the chain short; Finish spreads the high bits into the low
    // ones when a hash is read.
    static std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) { return (hash ^ word) * Multiplier; }
    static std::uint64_t Finish(std::uint64_t hash) {
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdull;
        return hash ^ (hash >> 33);
    }
    // Into the whole and the open section; the two chains are independent, so they overlap.
    void Word(std::uint64_t word) {
        _whole = Mix(_whole, word);
        _section = Mix(_section, word);
    }
    void Text(std::string_view text);
    void CloseSection() const;
    void DumpInt(std::string_view field, std::int64_t value);
    void DumpBool(std::string_view field, bool value);
    void DumpFloat(std::string_view field, std::uint32_t bits);
    void DumpCount(std::string_view field, std::size_t count);
    void PushName(std::string_view name, std::size_t index);
    void Line(std::string_view field, std::string value);

    DigestScope _scope;
    std::vector<DigestLine>* _dump;
    std::uint64_t _whole;
    // The open section's hash, written into _sections when read or when the next one begins;
    // before any section it is fed and never read.
    std::uint64_t _section;
    mutable std::vector<Section> _sections;
    std::vector<std::string> _path;
};

}  // namespace ORV::Battle::Digest
