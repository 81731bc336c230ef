#pragma once
// Log lines of requests never carry the event-server session key: every occurrence of a secret
// is replaced by "***" before the text is logged.

#include <string>
#include <string_view>

namespace ServerSide {

std::string MaskSecret(std::string_view text, std::string_view secret);

}  // namespace ServerSide
