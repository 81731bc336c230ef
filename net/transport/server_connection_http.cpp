/*
 * Carries messages over HTTP: the listen thread posts an empty long-poll request again and again
 * and hands over the message in each good answer, while every send is a separate request outside
 * that thread. A send's completion holds the shared Reports block and the main-thread queue, not
 * the transport, so it may finish after the transport has closed and its report is then dropped.
 * The base's send loop has no work here. The HTTP client in the options is a raw pointer and must
 * outlive the sends started through it.
 */
#include "net/transport/server_connection_http.h"

#include <algorithm>
#include <stdexcept>

#include "net/framing/message_reader.h"
#include "net/http/curl_code_name.h"
#include "net/http/curl_utils.h"
#include "net/http/log_mask.h"
#include "net/transport/poll_body.h"
#include "platform/log/log.h"
#include "platform/threading/thread_pool.h"

namespace Modules::ServerConnection {
namespace {

// Zero or a negative timeout selects the default.
int OrDefault(int value, int fallback) { return value > 0 ? value : fallback; }

// The session key is the last segment of the long-poll address.
std::string SessionKey(const std::string& url) {
    // ".../abc" gives "abc"; an address without a slash, or ending in one, gives an empty key, and
    // then no mask is added.
    const auto slash = url.find_last_of('/');
    return slash == std::string::npos ? std::string() : url.substr(slash + 1);
}

}  // namespace

ServerConnectionHttp::ServerConnectionHttp(std::string url, int connectionTimout, int listenTimeout, int sendTimeout,
                                           std::function<void()> onSuccess, ErrorAction onError, HttpOptions options)
    : ServerConnection2ThreadsBase(options.MainThread, options.Pause),
      _url(std::move(url)),
      _connectionTimout(OrDefault(connectionTimout, DefaultTimeout)),
      _listenTimeout(OrDefault(listenTimeout, DefaultListenTimeout)),
      _sendTimeout(OrDefault(sendTimeout, DefaultTimeout)),
      _options(std::move(options)) {
    if (const std::string key = SessionKey(_url); !key.empty()) {
        auto outer = _options.Settings.Mask;
        // Masks the key first and passes the result on to a mask already in the settings. Both are
        // captured by value, so the function doesn't depend on the transport.
        _options.Settings.Mask = [key, outer](std::string_view text) {
            const std::string masked = ServerSide::MaskSecret(text, key);
            return outer ? outer(masked) : masked;
        };
    }
    Platform::Log::Info("[http] create new connection");
    try {
        // A missing client takes the same path as a thread that can't start: onError gets the
        // exception, the constructor returns normally and onSuccess is not called.
        if (_options.Curl == nullptr) throw std::invalid_argument("the HTTP transport needs the HTTP client");
        // Has to follow the mask's set-up, because the listen thread reads _options as soon as it
        // runs.
        InitThreads(nullptr, [this] { ListenWork(); });
    } catch (...) {
        if (onError) onError(std::current_exception());
        return;
    }
    if (onSuccess) onSuccess();
}

// Closing can't be left to the base destructor: the listen thread uses members of this class,
// which are gone by then.
ServerConnectionHttp::~ServerConnectionHttp() { Close(); }

// Resolved at once, without trying the server; an unreachable one shows up later as a send error.
Platform::Promises::Promise<> ServerConnectionHttp::WhenConnected() { return Platform::Promises::Promise<>::Resolved(); }

void ServerConnectionHttp::Send(std::vector<std::uint8_t> bytes) { SendRequest(std::move(bytes), false); }

void ServerConnectionHttp::SendSync(std::vector<std::uint8_t> bytes) { SendRequest(std::move(bytes), true); }

std::shared_ptr<ServerSide::CurlTransfer> ServerConnectionHttp::NewSend(const std::vector<std::uint8_t>& bytes) const {
    auto transfer = std::make_shared<ServerSide::CurlTransfer>();
    transfer->Prepare(_url, _options.Settings);
    transfer->SetPost(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    transfer->SetTimeouts(_connectionTimout, _sendTimeout);
    // The answer to a send is never read: nothing of it is kept.
    transfer->DiscardBody();
    return transfer;
}

void ServerConnectionHttp::SendRequest(std::vector<std::uint8_t> bytes, bool sync) {
    std::shared_ptr<ServerSide::CurlTransfer> transfer;
    try {
        transfer = NewSend(bytes);
    } catch (const std::exception& error) {
        PostSendError(error.what());
        return;
    }
    // Captures no `this`, as the request may end after the transport is destroyed; the captured
    // pointer keeps the transfer alive until then.
    auto report = [transfer, reports = SharedReports(), mainThread = MainThread()](CURLcode result) {
        result = transfer->Outcome(result);
        // A status other than 200 is a failure even when the transfer itself went well.
        if (result == CURLE_OK && transfer->Status() == 200) PostSendSuccess(mainThread, reports);
        else PostSendError(mainThread, reports, "can't send request: " + ServerSide::CurlCodeName(result));
    };
    if (!sync) {
        _options.Curl->Start(transfer, std::move(report));
        return;
    }
    // Perform blocks for the whole request, so a pool thread runs it; SendSync itself returns
    // without waiting for the answer.
    Platform::Threading::ThreadPool::Default().QueueUserWorkItem(
        [transfer, report = std::move(report)] { report(transfer->Perform()); });
}

void ServerConnectionHttp::ListenWork() {
    _curlEasyPolling.Prepare(_url, _options.Settings);
    _curlEasyPolling.SetPost({});
    _curlEasyPolling.SetTimeouts(_connectionTimout, _listenTimeout);
    // No frame is longer than this, whatever the answer limit says.
    const std::size_t frameLimit = static_cast<std::size_t>(MessageReader::MaxFrameLength) + MessageReader::ZIPPED_HEADER_SIZE;
    // With the default settings this is min(1048588, 8388608) = 1048588; an answer limit below the
    // frame limit wins.
    _curlEasyPolling.SetBodyLimit(std::min(frameLimit, _options.Settings.AnswerLimit));
    const CURLcode result = _curlEasyPolling.Outcome(_perform.Run(_curlEasyPolling));
    // A poll cut off by closing is no failure and goes unreported.
    if (Destroyed() || _perform.Aborted()) return;
    const long status = _curlEasyPolling.Status();
    const std::string name = ServerSide::CurlCodeName(result);
    Platform::Log::Info("[http] polling " + name + " " + _curlEasyPolling.ErrorText() + " " + std::to_string(status));
    if (result == CURLE_OPERATION_TIMEDOUT) {
        // Held to the end by the server: no data. Never connected: the server is not there.
        if (_curlEasyPolling.RequestSize() > 0) return;
        PostSendError("can't send request: " + name + " status: " + std::to_string(status));
        return;
    }
    if (result == CURLE_FILESIZE_EXCEEDED) {
        PostSendError("frame too large: " + _curlEasyPolling.LimitError());
        return;
    }
    if (result == CURLE_OK && status == 200) {
        Handle(_curlEasyPolling.Body());
        return;
    }
    // Reporting doesn't end the loop: this method returns normally, so another poll follows after
    // the pause until the owner closes.
    PostSendError("can't send request: " + name + " status: " + std::to_string(status));
}

void ServerConnectionHttp::Handle(const std::string& body) {
    std::span<const std::uint8_t> message;
    try {
        message = ReadPollBody(body, _buffer);
    } catch (const FramingError& error) {
        // Caught here and not left to the base loop, which would stop polling for good after one
        // bad body.
        PostSendError(error.what());
        return;
    }
    // An empty 200 answer means no data, so the owner isn't called. A 4-byte body does reach it,
    // as a message of length 0.
    if (body.empty()) return;
    DeliverData(message.data(), static_cast<int>(message.size()));
}

void ServerConnectionHttp::Close() {
    // This class's own flag, apart from the private one in the base, so the base's Close still
    // does its work when called below.
    if (_closed) return;
    _closed = true;
    Platform::Log::Info("[http] close connection");
    ServerConnection2ThreadsBase::Close();
}

}  // namespace Modules::ServerConnection
