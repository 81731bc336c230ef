// Decodes arbitrary bytes as an AMF3 value; when that succeeds, the value's encoding must decode
// again and encode to the very same bytes. The dump and the mixed-array form of whatever was
// decoded (partial values included) must also finish.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    static bool installed = (Platform::Log::SetSink(&sink), true);
    (void)installed;

    Amf value;
    std::int32_t used = value.Decode(data, size);
    (void)value.Dump();
    (void)value.ToMixArray();
    if (used < 0) return 0;
    if (static_cast<std::size_t>(used) > size) std::abort();

    Amf::Strap first;
    value.Encode(first);
    Amf again;
    if (again.Decode(first.Bytes().data(), first.Size()) != static_cast<std::int32_t>(first.Size())) std::abort();
    Amf::Strap second;
    again.Encode(second);
    if (second.Bytes() != first.Bytes()) std::abort();
    return 0;
}
