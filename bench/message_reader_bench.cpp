/*
 * Times the message reader on plain and packed frames and sets it against raw baselines, memcpy
 * for the plain stream and zlib's uncompress for the packed one. Helpers build the input before
 * timing starts, so the loops hold only reading, copying or unpacking. One reader serves all
 * iterations of a benchmark, so its input must end on a frame boundary, or the next pass would
 * start in the middle of a frame.
 */
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/framing/compression_utility.h"
#include "net/framing/message_reader.h"

namespace {

using Modules::ServerConnection::MessageReader;
using Bytes = std::vector<std::uint8_t>;

// Gives a fixed pattern of byte values 65 to 125 that repeats every 61 bytes, so runs are alike
// and the data compresses well. Byte 9, for example, is 63 % 61 + 65 = 67.
Bytes Payload(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7) % 61 + 'A');
    return bytes;
}

// Highest byte first: 60 becomes 00 00 00 3C.
void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Plain frames back to back, as the socket hands them over in 64 KiB reads.
Bytes PlainStream(std::size_t payloadSize, std::size_t frames) {
    const Bytes payload = Payload(payloadSize);
    Bytes stream;
    for (std::size_t i = 0; i < frames; ++i) {
        PutBigEndian(stream, static_cast<std::uint32_t>(payloadSize));
        stream.insert(stream.end(), payload.begin(), payload.end());
    }
    return stream;
}

// Chunk borders ignore frames. With frames of 4100 bytes the first chunk ends inside the 16th,
// which the reader has to finish from the next call. The last chunk may be shorter.
void FeedInChunks(MessageReader& reader, const Bytes& stream) {
    for (std::size_t at = 0; at < stream.size(); at += 65536)
        reader.ContinueRead(stream.data() + at, static_cast<int>(std::min<std::size_t>(65536, stream.size() - at)));
}

// 60-byte frames: the per-frame overhead of the reader (target: 10 M frames/s or more).
void BM_MessageReaderPlainFrames(benchmark::State& state) {
    const auto payloadSize = static_cast<std::size_t>(state.range(0));
    // The 4 is the length prefix. Payloads of 60 give 16,384 frames, and payloads of 4096 give 255
    // whole frames, a little under 1 MiB.
    const std::size_t frames = (1 << 20) / (payloadSize + 4);
    const Bytes stream = PlainStream(payloadSize, frames);
    std::size_t seen = 0;
    MessageReader reader([&](const std::uint8_t* bytes, int length) {
        benchmark::DoNotOptimize(bytes);
        seen += static_cast<std::size_t>(length);
    });
    for (auto _ : state) FeedInChunks(reader, stream);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * frames));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_MessageReaderPlainFrames)->Arg(60)->Arg(4096);

// The same bytes through one memcpy each: what 4 KiB frames are held against (40% or better).
void BM_MemcpyOfTheStream(benchmark::State& state) {
    // 4100 is the payload of 4096 plus its prefix, so this is the same stream as in the benchmark
    // above with argument 4096.
    const Bytes stream = PlainStream(4096, (1 << 20) / 4100);
    Bytes target(65536);
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += 65536) {
            const std::size_t size = std::min<std::size_t>(65536, stream.size() - at);
            std::memcpy(target.data(), stream.data() + at, size);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_MemcpyOfTheStream);

Bytes PackedFrame(const Bytes& payload) {
    // The length goes in as the worst-case size of the buffer and comes back from compress as the
    // real one, to which the buffer is then cut.
    uLongf length = compressBound(static_cast<uLong>(payload.size()));
    Bytes zipped(length);
    compress(zipped.data(), &length, payload.data(), static_cast<uLong>(payload.size()));
    zipped.resize(length);
    Bytes frame{'p', 'a', 'c', 'k'};
    // The length counts the 4 bytes of the unpacked size and the zipped data, but not the tag or
    // itself.
    PutBigEndian(frame, static_cast<std::uint32_t>(zipped.size() + 4));
    const auto u = static_cast<std::uint32_t>(payload.size());
    // Lowest byte first, unlike the length before it: 32768 becomes 00 80 00 00.
    for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<std::uint8_t>(u >> shift));
    frame.insert(frame.end(), zipped.begin(), zipped.end());
    return frame;
}

// A packed 32 KiB message through the reader (within 10% of zlib's uncompress below).
void BM_MessageReaderPackedFrame(benchmark::State& state) {
    const Bytes frame = PackedFrame(Payload(32768));
    MessageReader reader([](const std::uint8_t* bytes, int) { benchmark::DoNotOptimize(bytes); });
    for (auto _ : state) reader.ContinueRead(frame.data(), static_cast<int>(frame.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 32768));
}
BENCHMARK(BM_MessageReaderPackedFrame);

void BM_ZlibUncompress(benchmark::State& state) {
    const Bytes frame = PackedFrame(Payload(32768));
    for (auto _ : state) {
        Bytes out(32768);
        uLongf length = static_cast<uLongf>(out.size());
        // The 12 bytes skipped are the tag, the length and the unpacked size.
        uncompress(out.data(), &length, frame.data() + 12, static_cast<uLong>(frame.size() - 12));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 32768));
}
BENCHMARK(BM_ZlibUncompress);

}  // namespace
