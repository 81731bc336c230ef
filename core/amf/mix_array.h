#pragma once
// The plain-object form of an AMF3 array: a fixed dense part and a keyed dynamic part holding
// plain values (`std::any`: strings, bools, ints, doubles, nested mixed arrays, or empty for
// null). `Amf::ToMixArray` makes one; the bonus log reads its dynamic part and `Amf::Parse` turns
// it back into a value.

#include <any>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/amf/ordered_dictionary.h"

namespace AmfData {

using PlainList = std::vector<std::any>;
using PlainDictionary = OrderedDictionary<std::any>;

class CMixArray {
public:
    explicit CMixArray(std::size_t fixedLength);
    CMixArray(std::size_t fixedLength, std::size_t dynamicCapacity);

    std::size_t FixedLength() const { return Fixed.size(); }

    // Index outside the fixed length throws std::out_of_range.
    std::any& operator[](std::size_t index);
    const std::any& operator[](std::size_t index) const;
    // Reading an absent key throws std::out_of_range; Set adds or replaces.
    const std::any& operator[](std::string_view key) const;
    void Set(std::string_view key, std::any value);

    // The entry by the general conversion to a 32-bit int (null gives 0).
    std::int32_t Int(std::size_t index) const;
    // The entry when it is a nested mixed array, else nullptr.
    CMixArray* Ary(std::size_t index);
    const CMixArray* Ary(std::size_t index) const;

    std::string ToString() const { return AsString(*this); }
    // "NULL" for null, a mixed array as "{ k=v; ... }" (keyed) or "[ v; ... ]" (dense only),
    // anything else as its own text.
    static std::string AsString(const std::any& value);
    static std::string AsString(const CMixArray& value);

    std::vector<std::any> Fixed;
    PlainDictionary Dynamic;
};

}  // namespace AmfData
