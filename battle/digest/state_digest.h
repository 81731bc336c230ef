#pragma once
// A 64-bit digest of battle state, for telling whether the clients of a battle still agree.
//
// Hash: FNV-1a 64 (offset basis 0xcbf29ce484222325, prime 0x100000001b3) over a byte stream fed
// field by field: ints and counts as 4 or 8 little-endian bytes, bools as one byte, floats as
// their 32-bit pattern, every list preceded by its count. Nothing else enters: no pointers,
// padding, addresses or unordered walks, so equal states give equal digests on every compiler
// and CPU. Each section (context, shared state, grid, ...) is hashed on its own too, and its
// start is fed into the whole as the section's name.
//
// Scope Shared leaves out what clients may differ on while agreeing on the battle: battle-clock
// marks, timers, dropped frames, local unit numbering and view cells. Full keeps everything.
// With a dump attached every field is also written as "section.field = value".

#include <array>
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

class StateDigest {
public:
    explicit StateDigest(DigestScope scope, std::vector<DigestLine>* dump = nullptr);

    DigestScope Scope() const { return _scope; }
    bool Full() const { return _scope == DigestScope::Full; }

    void BeginSection(std::string_view name);
    void Int(std::string_view field, std::int64_t value) {
        Little(static_cast<std::uint64_t>(value), 8);
        if (_dump != nullptr) DumpInt(field, value);
    }
    void Bool(std::string_view field, bool value) {
        Little(value ? 1 : 0, 1);
        if (_dump != nullptr) DumpBool(field, value);
    }
    void Float(std::string_view field, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        Little(bits, 4);
        if (_dump != nullptr) DumpFloat(field, bits);
    }
    void Count(std::string_view field, std::size_t count) {
        Little(count, 4);
        if (_dump != nullptr) DumpCount(field, count);
    }
    // Names of list elements: "States[1].SquadInfo[0].UniqId".
    void Push(std::string_view name, std::size_t index) {
        if (_dump != nullptr) PushName(name, index);
    }
    void Pop() {
        if (_dump != nullptr && !_path.empty()) _path.pop_back();
    }

    std::uint64_t Value() const { return _whole; }
    struct Section {
        std::string Name;
        std::uint64_t Hash;
    };
    const std::vector<Section>& Sections() const;
    std::uint64_t SectionHash(std::string_view name) const;

private:
    static constexpr std::uint64_t Basis = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t Prime = 0x100000001b3ull;
    // Prime^k: FNV-1a of a zero byte is a bare multiply, so k zero bytes are one multiply.
    static constexpr std::array<std::uint64_t, 9> ZeroRuns = [] {
        std::array<std::uint64_t, 9> powers{};
        std::uint64_t power = 1;
        for (auto& p : powers) {
            p = power;
            power *= Prime;
        }
        return powers;
    }();

    // The low `bytes` bytes of value, little-endian, into the whole and the open section. The
    // zero bytes above the highest set one fold into one multiply: the same hash, fewer steps.
    void Little(std::uint64_t value, int bytes) {
        if (bytes < 8) value &= (std::uint64_t{1} << (8 * bytes)) - 1;
        const int used = value == 0 ? 0 : (64 - std::countl_zero(value) + 7) / 8;
        std::uint64_t whole = _whole;
        std::uint64_t section = _section;
        for (int i = 0; i < used; ++i) {
            const std::uint64_t byte = (value >> (8 * i)) & 0xff;
            whole = (whole ^ byte) * Prime;
            section = (section ^ byte) * Prime;
        }
        _whole = whole * ZeroRuns[static_cast<std::size_t>(bytes - used)];
        _section = section * ZeroRuns[static_cast<std::size_t>(bytes - used)];
    }
    void Bytes(const std::uint8_t* bytes, std::size_t count);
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
