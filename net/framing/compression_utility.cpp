/*
 * Wraps zlib's calls and turns their failures into CompressionError. Both readers set up an
 * Inflater, point its stream at the input and judge the code that inflate returns; the zlib reader
 * knows its output length and needs one call, while the gzip reader loops over a fixed chunk.
 * Compression needs no stream of its own, since compress2 does it in one call.
 */
#include "net/framing/compression_utility.h"

#include <zlib.h>

#include <limits>

namespace Compression {
namespace {

// zlib sets msg only for some errors; for the rest the generic text of the code stands in.
std::string Reason(const z_stream& stream, int code) {
    if (stream.msg != nullptr) return stream.msg;
    return zError(code);
}

// Inflates with zlib's own stream state; ends it whatever happens.
class Inflater {
public:
    explicit Inflater(int windowBits) {
        if (inflateInit2(&_stream, windowBits) != Z_OK) throw CompressionError("zlib: can't start inflating");
    }
    ~Inflater() { inflateEnd(&_stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream& Stream() { return _stream; }

private:
    // Zeroed before inflateInit2 reads it: null zalloc and zfree select zlib's default allocator.
    z_stream _stream{};
};

void SetInput(z_stream& stream, const std::uint8_t* bytes, std::size_t size) {
    // avail_in is a uInt, which may be narrower than size_t; a bare cast could drop part of the
    // input.
    if (size > std::numeric_limits<uInt>::max()) throw CompressionError("zlib: input too large");
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = static_cast<uInt>(size);
}

}  // namespace

std::vector<std::uint8_t> CompressionUtility::DecompressDeflate(const std::uint8_t* bytes, std::size_t size,
                                                                int uncompressedLength) {
    if (uncompressedLength < 0) throw CompressionError("bad zlib stream: negative unpacked length");
    // One byte of room more than declared: a longer stream shows itself by filling it, and a
    // stream of the right length reaches its end in one call.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(uncompressedLength) + 1);
    Inflater inflater(MAX_WBITS);
    z_stream& stream = inflater.Stream();
    SetInput(stream, bytes, size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int code = inflate(&stream, Z_FINISH);
    // Checked before the code, since an overlong stream may also stop for lack of room and would
    // then pass for a truncated one. With 299 declared and 300 real bytes, total_out is 300.
    if (stream.total_out > static_cast<uLong>(uncompressedLength))
        throw CompressionError("bad zlib stream: longer than the unpacked length");
    if (code == Z_STREAM_END) {
        if (stream.total_out != static_cast<uLong>(uncompressedLength))
            throw CompressionError("bad zlib stream: ends before the unpacked length");
        out.pop_back();
        return out;
    }
    // The spare byte is still free here, so it was the input that ran out.
    if (code == Z_BUF_ERROR) throw CompressionError("bad zlib stream: truncated");
    throw CompressionError("bad zlib stream: " + Reason(stream, code));
}

std::vector<std::uint8_t> CompressionUtility::CompressDeflate(const std::uint8_t* data, std::size_t size) {
    uLongf length = compressBound(static_cast<uLong>(size));
    std::vector<std::uint8_t> out(length);
    // The buffer has the worst-case size, so one call is enough; length then becomes the number of
    // bytes written.
    const int code = compress2(out.data(), &length, data, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION);
    if (code != Z_OK) throw CompressionError(std::string("zlib: ") + zError(code));
    out.resize(length);
    return out;
}

std::string CompressionUtility::DecompressGzip(const std::uint8_t* bytes, std::size_t size) {
    Inflater inflater(16 + MAX_WBITS);
    z_stream& stream = inflater.Stream();
    SetInput(stream, bytes, size);
    std::string text;
    std::uint8_t chunk[65536];
    for (;;) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        const int code = inflate(&stream, Z_NO_FLUSH);
        text.append(reinterpret_cast<const char*>(chunk), sizeof chunk - stream.avail_out);
        if (code == Z_STREAM_END) return text;
        if (code == Z_OK) continue;
        // Each call gets an empty chunk, so a lack of progress means that the input ended before
        // the stream did.
        if (code == Z_BUF_ERROR) throw CompressionError("bad gzip stream: truncated");
        throw CompressionError("bad gzip stream: " + Reason(stream, code));
    }
}

}  // namespace Compression
