/*
 * Configures one reusable curl easy handle per request and gathers the answer in memory under a
 * size limit. Prepare comes first, because it wipes the options and results of the previous
 * request; the other setters then add to it. While the transfer runs, curl calls the static
 * callbacks, which get the object back through their last argument. Afterwards Outcome turns the
 * raw result into the one to report, since a write callback can only signal a general failure.
 */
#include "net/http/curl_transfer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/log/log.h"

namespace ServerSide {

CurlTransfer::CurlTransfer() : _easy(curl_easy_init()) {
    if (_easy == nullptr) throw std::runtime_error("curl_easy_init failed");
}

CurlTransfer::~CurlTransfer() {
    // The handle goes first, as it still points at the header list, which curl doesn't copy.
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
}

// True only for an http URL whose host is this machine, and only if the settings permit it. A URL
// that can't be parsed gives false.
bool AllowsPlainHttp(const std::string& url, const TransferSettings& settings) {
    if (!settings.LoopbackHttp) return false;
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return false;
    bool loopback = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        // curl returns an IPv6 host in its brackets. A name that merely begins like a loopback
        // address, such as 127.0.0.1.example, fails because of its letters.
        const std::string_view name(host);
        loopback = std::string_view(scheme) == "http" &&
                   (name == "localhost" || name == "[::1]" || (name.starts_with("127.") && name.find_first_not_of("0123456789.") == std::string_view::npos));
    }
    // Either pointer may still be null if an earlier step failed; curl_free accepts that.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return loopback;
}

void CurlTransfer::Prepare(const std::string& url, const TransferSettings& settings) {
    // Resetting drops the handle's options, among them the pointer to the header list, so the list
    // can be freed next. Open connections survive and can be used again.
    curl_easy_reset(_easy);
    curl_slist_free_all(_headers);
    _headers = nullptr;
    // Swapping with an empty string releases the memory, which clear() would usually keep.
    std::string().swap(_body);
    _reason.clear();
    _tooLarge = false;
    _discard = false;
    _received = 0;
    _error[0] = '\0';
    _mask = settings.Mask;
    curl_easy_setopt(_easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, AllowsPlainHttp(url, settings) ? "https,http" : "https");
    // Redirects may lead only to https, even when the first request was allowed plain http.
    curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.CaInfo.empty()) curl_easy_setopt(_easy, CURLOPT_CAINFO, settings.CaInfo.c_str());
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _error);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnWrite);
    // curl keeps this pointer, so the object must stay at its address while the transfer runs.
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    SetBodyLimit(settings.AnswerLimit);
    if (settings.Verbose) {
        curl_easy_setopt(_easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(_easy, CURLOPT_DEBUGFUNCTION, &CurlTransfer::OnDebug);
        curl_easy_setopt(_easy, CURLOPT_DEBUGDATA, this);
    }
}

void CurlTransfer::SetPost(std::string_view body) {
    curl_easy_setopt(_easy, CURLOPT_POST, 1L);
    // Set before the body: curl then copies exactly this many bytes. Otherwise it would look for a
    // terminating zero, which a string_view needn't have.
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(_easy, CURLOPT_COPYPOSTFIELDS, body.data());
    _headers = curl_slist_append(_headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
}

void CurlTransfer::SetTimeouts(long connectMs, long totalMs) {
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, totalMs);
}

void CurlTransfer::SetBodyLimit(std::size_t limit) {
    _bodyLimit = limit;
    // An announced length over the limit ends the transfer before any of the body is read.
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());
    // curl_off_t is signed, so a larger limit is brought down to its maximum instead of turning
    // negative.
    const auto announced = static_cast<curl_off_t>(std::min(limit, most));
    curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, announced);
}

// When OnWrite refuses data, curl reports a write error; this gives it the same code as an
// announced length over the limit.
CURLcode CurlTransfer::Outcome(CURLcode result) const { return _tooLarge ? CURLE_FILESIZE_EXCEEDED : result; }

std::string CurlTransfer::LimitError() const {
    return "the answer is over the limit of " + std::to_string(_bodyLimit) + " bytes";
}

void CurlTransfer::FollowRedirects() { curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L); }

CURLcode CurlTransfer::Perform() { return curl_easy_perform(_easy); }

// Stays 0 when no response has arrived.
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
    transfer._received += length;
    // Counted before the discard check, so the limit also holds for an answer whose body is thrown
    // away. With a limit of 100, 60 bytes followed by 50 make 110 and end the transfer.
    if (transfer._received > transfer._bodyLimit) {
        transfer._tooLarge = true;
        std::string().swap(transfer._body);
        // Any count other than the length offered makes curl stop.
        return 0;
    }
    if (transfer._discard) return length;
    // Grown by doubling but never past the limit (a string's own growth would double past it),
    // so that a capped answer holds at most the limit, and twice that while it moves.
    std::string& body = transfer._body;
    if (body.size() + length > body.capacity()) {
        std::string grown;
        // With a capacity of 100000, 110000 bytes needed and a limit of 150000, doubling would
        // give 200000, so 150000 is reserved. The limit is always enough here, because a larger
        // total was refused above.
        grown.reserve(std::min(transfer._bodyLimit, std::max(body.capacity() * 2, body.size() + length)));
        grown.append(body);
        body.swap(grown);
    }
    body.append(data, length);
    return length;
}

std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t length = size * count;
    std::string_view line(data, length);
    // Each status line (a redirect's, an interim one) starts the answer over.
    if (line.starts_with("HTTP/")) {
        transfer._body.clear();
        // Without this, the bodies of earlier answers would count towards the limit of the final
        // one.
        transfer._received = 0;
        transfer._reason.clear();
        const auto code = line.find(' ');
        // The reason follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found". A
        // status line without a second space leaves it empty.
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
    // Only curl's own notes and the headers are logged; request and response bodies and raw TLS
    // data are left out.
    if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
    auto& transfer = *static_cast<CurlTransfer*>(self);
    std::string_view text(data, size);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    // The mask has to run before the text reaches the log, since headers are among what is logged.
    std::string line = transfer._mask ? transfer._mask(text) : std::string(text);
    Platform::Log::Info("[curl] " + line);
    return 0;
}

}  // namespace ServerSide
