#pragma once
// The body of a long-poll answer: nothing, or exactly one frame, plain ([4 bytes, not read]
// [the AMF3 message]) or packed ("pack", 4 bytes, the little-endian unpacked length, the zlib
// stream). ReadPollBody gives the message, inflating a packed one into `unpacked`; a body too
// short for its form, or a damaged or oversized packed one, throws FramingError.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Modules::ServerConnection {

std::span<const std::uint8_t> ReadPollBody(std::string_view body, std::vector<std::uint8_t>& unpacked);

}  // namespace Modules::ServerConnection
