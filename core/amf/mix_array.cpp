/*
 * Implements element access and text output for an array with an indexed part and a keyed part.
 * The two parts are independent: an integer index reaches only Fixed, a key only Dynamic. The
 * typed readers go through the checked indexer, so a bad index throws before any conversion.
 */
#include "core/amf/mix_array.h"

#include <stdexcept>

#include "core/amf/internal/plain_convert.h"

namespace AmfData {
namespace {

[[noreturn]] void ThrowIndex() { throw std::out_of_range("Index was outside the bounds of the array."); }

}  // namespace

// The fixed entries start as empty std::any values, which read as null.
CMixArray::CMixArray(std::size_t fixedLength) : Fixed(fixedLength) {}

// The capacity only reserves room; Dynamic still counts 0 entries.
CMixArray::CMixArray(std::size_t fixedLength, std::size_t dynamicCapacity) : Fixed(fixedLength) {
    Dynamic.Reserve(dynamicCapacity);
}

std::any& CMixArray::operator[](std::size_t index) {
    if (index >= Fixed.size()) ThrowIndex();
    return Fixed[index];
}

const std::any& CMixArray::operator[](std::size_t index) const {
    if (index >= Fixed.size()) ThrowIndex();
    return Fixed[index];
}

const std::any& CMixArray::operator[](std::string_view key) const {
    const std::any* value = Dynamic.Find(key);
    if (value == nullptr) {
        throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
    }
    return *value;
}

void CMixArray::Set(std::string_view key, std::any value) { Dynamic.Set(key, std::move(value)); }

std::int32_t CMixArray::Int(std::size_t index) const { return Internal::ToInt32((*this)[index]); }

// The pointer form of any_cast gives nullptr for another type, but an index out of range still
// throws.
CMixArray* CMixArray::Ary(std::size_t index) { return std::any_cast<CMixArray>(&(*this)[index]); }

const CMixArray* CMixArray::Ary(std::size_t index) const { return std::any_cast<CMixArray>(&(*this)[index]); }

std::string CMixArray::AsString(const std::any& value) {
    if (!value.has_value() || value.type() == typeid(std::nullptr_t)) return "NULL";
    if (const auto* mix = std::any_cast<CMixArray>(&value)) return AsString(*mix);
    return Internal::ToText(value);
}

// Keyed entries hide the fixed ones. Each entry ends in "; " and the closing part starts with a
// blank, hence two blanks in "{ a=1;  }". With both parts empty the text is empty.
std::string CMixArray::AsString(const CMixArray& value) {
    std::string out;
    if (!value.Dynamic.Empty()) {
        out += "{ ";
        for (const auto& [key, entry] : value.Dynamic) {
            out += key;
            out += '=';
            out += AsString(entry);
            out += "; ";
        }
        out += " }";
    } else if (!value.Fixed.empty()) {
        out += "[ ";
        for (const std::any& entry : value.Fixed) {
            out += AsString(entry);
            out += "; ";
        }
        out += " ]";
    }
    return out;
}

}  // namespace AmfData
