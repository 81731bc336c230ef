#pragma once
// The content loader's one entry for reading bytes by path: a local file (an absolute path or a
// file:// address), a file inside the application package (jar:file://) or an http(s) address.
// Anything else is refused: a server address that lost its scheme must not quietly name a
// file of the device. Every call blocks and throws on failure; the content worker calls it.

#include <cstdint>
#include <string>
#include <vector>

namespace ServerSide {
class CurlUtils;
}

namespace DataManager {

class DownloadFiles {
public:
    static constexpr int TIMEOUT = 15000;

    explicit DownloadFiles(const ServerSide::CurlUtils& curl) : _curl(curl) {}

    std::vector<std::uint8_t> LoadBinary(const std::string& filePath, int timeout) const;
    // A GET without keep-alive, the request and the transfer each bounded by `timeout` ms.
    std::vector<std::uint8_t> DownloadBinaryFile(const std::string& url, int timeout) const;

private:
    const ServerSide::CurlUtils& _curl;
};

}  // namespace DataManager
