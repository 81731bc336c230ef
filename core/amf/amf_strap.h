#pragma once
// The writer's output: the AMF3 bytes of one encoded value, appended piece by piece (marker,
// U29, double, string bytes) into one growable buffer and written out whole at the end.
// Reusing a strap after Clear keeps its capacity.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/amf/amf.h"

class Amf::Strap {
public:
    void Append(std::uint8_t byte) { _bytes.push_back(byte); }
    void Append(const std::uint8_t* bytes, std::size_t count) {
        // insert copies straight in; resize would zero the bytes first.
        _bytes.insert(_bytes.end(), bytes, bytes + count);
    }

    void Reserve(std::size_t count) { _bytes.reserve(count); }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::size_t Size() const { return _bytes.size(); }
    void Clear() { _bytes.clear(); }
    void WriteTo(std::ostream& stream) const;

private:
    std::vector<std::uint8_t> _bytes;
};
