#pragma once
// The general conversion of plain values (`std::any` as the JSON reader and `Amf::ToMixArray`
// make them) to ints and text, used by mixed arrays and the JSON utilities. Failures throw
// std::invalid_argument (wrong format or type) or std::overflow_error (out of range).

#include <any>
#include <cstdint>
#include <string>

namespace AmfData::Internal {

// Null gives 0, a bool 0 or 1, numbers are range-checked (doubles rounded half to even), text is
// read by the integer grammar.
std::int32_t ToInt32(const std::any& value);

// The value's own text: strings as they are, "True"/"False", numbers in the invariant general
// format, mixed arrays by CMixArray::AsString, and the empty text for null.
std::string ToText(const std::any& value);

}  // namespace AmfData::Internal
