// The fight-finish reply is server data: as AMF3 bytes (first byte even) or as the JSON text a
// reply file holds (odd), any input gives a FightResultInfo or nothing, never a crash.
#include <any>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/amf/amf.h"
#include "core/amf/json_utils.h"
#include "data/profile/fight_result_info.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    if (size == 0) return 0;
    Amf reply;
    if (data[0] % 2 == 0) {
        if (reply.Decode(data + 1, size - 1) < 0) return 0;
    } else {
        const std::any tree = JsonUtils::Deserialize(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        if (!tree.has_value()) return 0;
        reply = Amf::Parse(tree);
    }
    const ORV::Data::FightResultInfo info(reply);
    (void)info;
    return 0;
}
