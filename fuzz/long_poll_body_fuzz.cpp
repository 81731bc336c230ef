// A long-poll body is one frame from the server: reading it must fail only with FramingError
// and give a message no longer than the limits, plain ones being the body after its prefix.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "net/framing/message_reader.h"
#include "net/transport/poll_body.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Modules::ServerConnection;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> unpacked;
    try {
        const auto message = ReadPollBody(body, unpacked);
        if (message.size() > static_cast<std::size_t>(MessageReader::MaxUnpackedLength)) std::abort();
        const bool packed = MessageReader::IsPacked({data, size});
        if (!packed && size > 0 && message.size() != size - 4) std::abort();
        if (packed && message.empty()) std::abort();
    } catch (const FramingError&) {
    }
    return 0;
}
