// Event-server frames come from the network: the reader must fail only with FramingError, hand
// out nothing above its limits, and cut the same messages however the stream is chunked.
// The leading byte says how many of the next bytes are chunk sizes (cycled); the rest is the
// stream, fed once in those chunks and once whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/framing/message_reader.h"

namespace {

using Modules::ServerConnection::FramingError;
using Modules::ServerConnection::MessageReader;

struct Outcome {
    std::vector<std::string> Messages;
    bool Failed = false;
};

Outcome Read(const std::uint8_t* data, std::size_t size, const std::vector<int>& chunks) {
    Outcome outcome;
    MessageReader reader([&](const std::uint8_t* bytes, int length) {
        if (length < 0 || length > MessageReader::MaxUnpackedLength) std::abort();
        outcome.Messages.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    });
    std::size_t at = 0;
    std::size_t next = 0;
    try {
        while (at < size) {
            const std::size_t chunk = std::min<std::size_t>(size - at, static_cast<std::size_t>(chunks[next++ % chunks.size()]));
            reader.ContinueRead(data + at, static_cast<int>(chunk));
            at += chunk;
        }
    } catch (const FramingError&) {
        outcome.Failed = true;
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t count = std::min<std::size_t>(data[0] % 8 + 1, size - 1);
    std::vector<int> chunks;
    for (std::size_t i = 0; i < count; ++i) chunks.push_back(data[1 + i] + 1);
    if (chunks.empty()) chunks.push_back(1);
    const std::uint8_t* stream = data + 1 + count;
    const std::size_t length = size - 1 - count;
    const Outcome chunked = Read(stream, length, chunks);
    const Outcome whole = Read(stream, length, {1 << 30});
    // A failure may come at a different point only in what it stops; what was cut before agrees.
    if (chunked.Failed != whole.Failed) std::abort();
    if (chunked.Messages != whole.Messages) std::abort();
    return 0;
}
