#pragma once
// Standard Base64 with padding, for the command cache entries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Modules::ServerConnection::Internal {

std::string Base64Encode(std::string_view bytes);
// None for text outside the alphabet, a wrong length or misplaced padding.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Modules::ServerConnection::Internal
