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
    void Int(std::string_view field, std::int64_t value);
    void Bool(std::string_view field, bool value);
    void Float(std::string_view field, float value);
    void Count(std::string_view field, std::size_t count);
    // Names of list elements: "States[1].SquadInfo[0].UniqId".
    void Push(std::string_view name, std::size_t index);
    void Pop();

    std::uint64_t Value() const { return _whole; }
    struct Section {
        std::string Name;
        std::uint64_t Hash;
    };
    const std::vector<Section>& Sections() const { return _sections; }
    std::uint64_t SectionHash(std::string_view name) const;

private:
    void Bytes(const std::uint8_t* bytes, std::size_t count);
    void Little(std::uint64_t value, int bytes);
    void Line(std::string_view field, std::string value);

    DigestScope _scope;
    std::vector<DigestLine>* _dump;
    std::uint64_t _whole;
    std::vector<Section> _sections;
    std::vector<std::string> _path;
};

}  // namespace ORV::Battle::Digest
