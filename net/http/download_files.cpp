#include "net/http/download_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "net/http/curl_code_name.h"
#include "net/http/curl_utils.h"
#include "platform/log/log.h"

namespace DataManager {
namespace {

std::vector<std::uint8_t> ReadLocal(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Can't open file " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<std::uint8_t> DownloadFiles::LoadBinary(const std::string& filePath, int timeout) const {
    if (filePath.starts_with("/")) return ReadLocal(filePath);
    if (filePath.starts_with("file://")) return ReadLocal(filePath.substr(7));
    if (filePath.find("jar:file://") != std::string::npos) return DownloadBinaryFile(filePath, timeout);
    if (filePath.starts_with("https://") || filePath.starts_with("http://")) return _curl.DownloadFile(filePath);
    throw std::invalid_argument("Not a file path or address: " + filePath);
}

std::vector<std::uint8_t> DownloadFiles::DownloadBinaryFile(const std::string& url, int timeout) const {
    try {
        ServerSide::CurlTransfer transfer;
        transfer.Prepare(url, _curl.Settings());
        const long limit = timeout > 0 ? timeout : TIMEOUT;
        transfer.SetTimeouts(limit, limit);
        transfer.SetBodyLimit(ServerSide::CurlUtils::MaxDownloadSize);
        curl_easy_setopt(transfer.Easy(), CURLOPT_FORBID_REUSE, 1L);
        const CURLcode result = transfer.Outcome(transfer.Perform());
        if (result != CURLE_OK || transfer.Status() != 200)
            throw std::runtime_error(ServerSide::CurlCodeName(result) + " status: " + std::to_string(transfer.Status()));
        const std::string& body = transfer.Body();
        return {body.begin(), body.end()};
    } catch (const std::exception& error) {
        Platform::Log::Error("Can't load file " + url + " : " + error.what());
        throw;
    }
}

}  // namespace DataManager
