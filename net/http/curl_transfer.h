#pragma once
// One libcurl easy handle with what every request of the client shares: https only (plain http
// only to a loopback address, for the local game server and the tests, and never in a store
// build), redirects (when followed) to https only and at most 5, TLS peers verified against the
// application's certificate bundle, no signals (the handle runs on worker threads), and verbose
// lines written to the log with secrets masked. It collects the answer: body (up to a limit, so
// that a hostile server can't grow the client without bound), status and the reason phrase of
// the last status line. One thread uses it at a time.

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/env/build_config.h"

namespace ServerSide {

struct TransferSettings {
    static constexpr std::size_t DefaultAnswerLimit = std::size_t{8} << 20;

    // The certificate bundle TLS peers are verified against; libcurl's default when empty.
    std::string CaInfo;
    bool Verbose = false;
    // Applied to every verbose line before it is logged.
    std::function<std::string(std::string_view)> Mask;
    // The most bytes of an answer body that are kept; downloads set their own.
    std::size_t AnswerLimit = DefaultAnswerLimit;
    // Plain http to 127.0.0.0/8, ::1 or localhost.
    bool LoopbackHttp = !ORV::Project::BuildConfig::IsStoreBuild();
};

// True when the address may be reached over plain http with these settings.
bool AllowsPlainHttp(const std::string& url, const TransferSettings& settings);

class CurlTransfer {
public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Easy() const { return _easy; }
    // Forgets every option and the last answer, then applies the shared settings (the answer
    // limit among them).
    void Prepare(const std::string& url, const TransferSettings& settings);
    // POST of the body with the form content type.
    void SetPost(std::string_view body);
    void SetTimeouts(long connectMs, long totalMs);
    void FollowRedirects();
    // A body longer than this ends the transfer, frees what was read and makes BodyTooLarge().
    void SetBodyLimit(std::size_t limit);
    // The answer's body is read (up to the limit) and dropped.
    void DiscardBody() { _discard = true; }

    CURLcode Perform();
    const std::string& Body() const { return _body; }
    long Status() const;
    const std::string& Reason() const { return _reason; }
    bool BodyTooLarge() const { return _tooLarge; }
    // libcurl's result of the transfer, FILESIZE_EXCEEDED when it ended for the body limit.
    CURLcode Outcome(CURLcode result) const;
    std::size_t BodyLimit() const { return _bodyLimit; }
    // "the answer is over the limit of 8388608 bytes"
    std::string LimitError() const;
    // libcurl's own message about the last failure.
    const char* ErrorText() const { return _error; }
    // Bytes of requests sent: 0 when no connection was ever made.
    long RequestSize() const;

private:
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int OnDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* self);

    CURL* _easy;
    curl_slist* _headers = nullptr;
    std::string _body;
    std::string _reason;
    std::size_t _bodyLimit = static_cast<std::size_t>(-1);
    bool _tooLarge = false;
    bool _discard = false;
    // Of the current answer, kept or not.
    std::size_t _received = 0;
    std::function<std::string(std::string_view)> _mask;
    char _error[CURL_ERROR_SIZE] = {};
};

}  // namespace ServerSide
