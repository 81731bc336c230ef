#include "net/http/curl_transfer.h"

#include <stdexcept>

#include "platform/log/log.h"

namespace ServerSide {

CurlTransfer::CurlTransfer() : _easy(curl_easy_init()) {
    if (_easy == nullptr) throw std::runtime_error("curl_easy_init failed");
}

CurlTransfer::~CurlTransfer() {
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
}

void CurlTransfer::Prepare(const std::string& url, const TransferSettings& settings) {
    curl_easy_reset(_easy);
    curl_slist_free_all(_headers);
    _headers = nullptr;
    _body.clear();
    _reason.clear();
    _tooLarge = false;
    _error[0] = '\0';
    _mask = settings.Mask;
    curl_easy_setopt(_easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.CaInfo.empty()) curl_easy_setopt(_easy, CURLOPT_CAINFO, settings.CaInfo.c_str());
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _error);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnWrite);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    if (settings.Verbose) {
        curl_easy_setopt(_easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(_easy, CURLOPT_DEBUGFUNCTION, &CurlTransfer::OnDebug);
        curl_easy_setopt(_easy, CURLOPT_DEBUGDATA, this);
    }
}

void CurlTransfer::SetPost(std::string_view body) {
    curl_easy_setopt(_easy, CURLOPT_POST, 1L);
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(_easy, CURLOPT_COPYPOSTFIELDS, body.data());
    _headers = curl_slist_append(_headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
}

void CurlTransfer::SetTimeouts(long connectMs, long totalMs) {
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, totalMs);
}

void CurlTransfer::FollowRedirects() { curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L); }

CURLcode CurlTransfer::Perform() { return curl_easy_perform(_easy); }

long CurlTransfer::Status() const {
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

long CurlTransfer::RequestSize() const {
    long size = 0;
    curl_easy_getinfo(_easy, CURLINFO_REQUEST_SIZE, &size);
    return size;
}

std::size_t CurlTransfer::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t length = size * count;
    if (transfer._body.size() + length > transfer._bodyLimit) {
        transfer._tooLarge = true;
        return 0;
    }
    transfer._body.append(data, length);
    return length;
}

std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t length = size * count;
    std::string_view line(data, length);
    // Each status line (a redirect's, an interim one) starts the answer over.
    if (line.starts_with("HTTP/")) {
        transfer._body.clear();
        transfer._reason.clear();
        const auto code = line.find(' ');
        const auto reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (reason != std::string_view::npos) {
            std::string_view text = line.substr(reason + 1);
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
            transfer._reason = text;
        }
    }
    return length;
}

int CurlTransfer::OnDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* self) {
    if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
    auto& transfer = *static_cast<CurlTransfer*>(self);
    std::string_view text(data, size);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    std::string line = transfer._mask ? transfer._mask(text) : std::string(text);
    Platform::Log::Info("[curl] " + line);
    return 0;
}

}  // namespace ServerSide
