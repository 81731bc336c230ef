// Packed frames carry a zlib stream and the length it claims: inflation must fail only with
// CompressionError, and when it succeeds give exactly that many bytes, the ones zlib itself
// gives for the stream. The first two bytes are the claimed length; the rest is the stream.
// The gzip reader gets the same bytes and may only fail the same way.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/framing/compression_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    using Compression::CompressionError;
    using Compression::CompressionUtility;
    const int claimed = data[0] | (data[1] << 8);
    try {
        const auto out = CompressionUtility::DecompressDeflate(data + 2, size - 2, claimed);
        if (out.size() != static_cast<std::size_t>(claimed)) std::abort();
        std::vector<std::uint8_t> reference(static_cast<std::size_t>(claimed) + 1);
        uLongf length = static_cast<uLongf>(reference.size());
        uLong consumed = static_cast<uLong>(size - 2);
        if (uncompress2(reference.data(), &length, data + 2, &consumed) != Z_OK) std::abort();
        if (length != static_cast<uLongf>(claimed)) std::abort();
        reference.resize(length);
        if (reference != out) std::abort();
    } catch (const CompressionError&) {
    }
    try {
        CompressionUtility::DecompressGzip(data, size);
    } catch (const CompressionError&) {
    }
    return 0;
}
