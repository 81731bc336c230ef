#pragma once
// The AMF3 primitives shared by the codec and its tests: U29 both ways and big-endian doubles,
// and the UTF-8 check applied to every decoded string.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/amf/amf_strap.h"

namespace AmfData::Internal {

// Reads a U29 at `pos`: up to three 7-bit groups, most significant first, then a fourth whole
// byte. False when the bytes end first. `signExtend` sign-extends from bit 28 (Integer payloads).
bool DecodeU29(const std::uint8_t* buf, std::size_t pos, std::size_t size, bool signExtend, std::int32_t& value,
               std::size_t& used);
// Appends the low 29 bits of `value` as a U29; returns the byte count.
std::size_t EncodeU29(Amf::Strap& strap, std::uint32_t value);

// 8 bytes, IEEE 754, big-endian whatever the device's byte order.
double ReadBigEndianDouble(const std::uint8_t* bytes);
void EncodeDouble(Amf::Strap& strap, double value);

// The text as UTF-8 with every ill-formed sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);
void AssignValidUtf8(std::string& out, std::string_view bytes);

}  // namespace AmfData::Internal
