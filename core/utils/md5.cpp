/*
 * Computes MD5 through OpenSSL's EVP interface, for a byte span or a file read in chunks, and
 * writes hashes as hex text. Each computation has its own Md5Context, fed by Update any number of
 * times and closed by one Final. A failed OpenSSL step or file read becomes a std::runtime_error.
 */
#include "core/utils/md5.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ORV::Project::Utils {
namespace {

// One digest in progress; the EVP context is freed whatever happens to the reads in between.
class Md5Context {
public:
    Md5Context() : _context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
        // The member already owns the context here, so a throw from this body still frees it.
        if (!_context || EVP_DigestInit_ex(_context.get(), EVP_md5(), nullptr) != 1) {
            throw std::runtime_error("MD5 is not available");
        }
    }
    void Update(const void* data, std::size_t size) {
        // Empty input is skipped, since its data pointer may be null; Final still gives the MD5 of
        // zero bytes.
        if (size > 0 && EVP_DigestUpdate(_context.get(), data, size) != 1) {
            throw std::runtime_error("MD5 update failed");
        }
    }
    Md5Digest Final() {
        Md5Digest digest{};
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(_context.get(), digest.data(), &length) != 1 ||
            length != digest.size()) {
            throw std::runtime_error("MD5 final failed");
        }
        return digest;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> _context;
};

}  // namespace

std::string GetMd5(std::span<const std::uint8_t> binary) {
    Md5Context context;
    context.Update(binary.data(), binary.size());
    return HashToString(context.Final());
}

std::string GetMd5(const std::filesystem::path& filePath) { return HashToString(GetMd5Bytes(filePath)); }

Md5Digest GetMd5Bytes(const std::filesystem::path& filePath) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) throw std::runtime_error("Can't open file for reading: " + filePath.string());
    Md5Context context;
    std::vector<char> chunk(64 * 1024);
    // The last short read sets the fail bit, yet gcount still reports its bytes: a 100000-byte
    // file gives 65536, then 34464, and the loop ends.
    while (file) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        context.Update(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    // Reaching the end also stops the loop, so bad() is what tells a read error from a normal
    // finish.
    if (file.bad()) throw std::runtime_error("Can't read file: " + filePath.string());
    return context.Final();
}

std::string HashToString(std::span<const std::uint8_t> hash) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(hash.size() * 2);
    for (std::uint8_t byte : hash) {
        // High half first: 0x3A becomes 3a.
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

}  // namespace ORV::Project::Utils
