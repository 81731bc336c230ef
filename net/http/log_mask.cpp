#include "net/http/log_mask.h"

namespace ServerSide {

std::string MaskSecret(std::string_view text, std::string_view secret) {
    std::string masked(text);
    if (secret.empty()) return masked;
    for (auto at = masked.find(secret); at != std::string::npos; at = masked.find(secret, at + 3))
        masked.replace(at, secret.size(), "***");
    return masked;
}

}  // namespace ServerSide
