#pragma once
// UTF-8 helpers of the battle codec: texts from other players are decoded as the peers' UTF-8
// decoder does (every ill-formed part becomes U+FFFD), and text lengths are reported in UTF-16
// code units, as the peers count them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Modules::Network::Internal {

// Replaces `into` with the decoded text; reuses its capacity.
void DecodeUtf8(std::span<const std::uint8_t> bytes, std::string& into);

std::size_t Utf16Length(std::string_view utf8);

}  // namespace Modules::Network::Internal
