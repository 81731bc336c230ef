// The JSON utilities read server and preference text into plain trees: any text gives a tree or
// nothing, and a dictionary read back from its own compact text is the same dictionary.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/amf/json_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)JsonUtils::Deserialize(text);
    const auto dictionary = JsonUtils::DeserializeAlwaysDict(text);
    if (!dictionary) return 0;
    const std::string written = JsonUtils::Serialize(*dictionary);
    const auto again = JsonUtils::DeserializeAlwaysDict(written);
    if (!again || JsonUtils::Serialize(*again) != written) std::abort();
    return 0;
}
