#include "net/http/http_request_in_thread.h"

#include "net/http/curl_code_name.h"
#include "platform/log/log.h"

namespace ServerSide {

HttpRequestInThread::~HttpRequestInThread() {
    _perform.Abort();
    if (_thread.joinable()) _thread.join();
}

void HttpRequestInThread::Start(std::string requestText) {
    Stop();
    _isStopped.store(false);
    _perform.Reset();
    _requestText = std::move(requestText);
    _thread = std::thread([this] { MainWork(); });
}

void HttpRequestInThread::Stop() {
    _isStopped.store(true);
    if (_thread.joinable()) {
        _perform.Abort();
        _thread.join();
    }
}

void HttpRequestInThread::MainWork() {
    if (_isStopped.load() || _requestText.empty() || !OnSuccess) return;
    try {
        CurlTransfer transfer;
        transfer.Prepare(Url, Settings);
        transfer.SetPost(_requestText);
        transfer.SetTimeouts(Timeout, Timeout);
        curl_easy_setopt(transfer.Easy(), CURLOPT_FORBID_REUSE, 1L);
        Platform::Log::Info("HttpRequestInThread.SendRequest url: " + Url + " body: " + Masked(_requestText));
        const CURLcode result = transfer.Outcome(_perform.Run(transfer));
        if (_isStopped.load()) return;
        if (result == CURLE_FILESIZE_EXCEEDED) throw std::runtime_error(transfer.LimitError());
        if (result != CURLE_OK || transfer.Status() < 200 || transfer.Status() >= 300)
            throw std::runtime_error(CurlCodeName(result) + " status: " + std::to_string(transfer.Status()));
        Platform::Log::Info("HttpRequestInThread.SendRequest result: " + Masked(transfer.Body()) + " ");
        OnSuccess(transfer.Body());
    } catch (const std::exception& error) {
        if (!_isStopped.load() && OnError)
            OnError(std::string("HttpRequestInThread.MainWork error: ") + error.what() + ", url: " + Url);
    }
}

}  // namespace ServerSide
