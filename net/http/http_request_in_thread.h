#pragma once
// A POST on a thread of its own, for tools that run without the engine's player loop: Start
// sends the body and calls OnSuccess with the answer or OnError with the failure, on that
// thread. Stop ends a running request at once and joins the thread; destruction drops the
// actions first. The logged body and answer pass through Mask first.

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "net/http/abortable_perform.h"
#include "net/http/curl_transfer.h"

namespace ServerSide {

class HttpRequestInThread {
public:
    static constexpr long Timeout = 40000;

    HttpRequestInThread() = default;
    ~HttpRequestInThread();
    HttpRequestInThread(const HttpRequestInThread&) = delete;
    HttpRequestInThread& operator=(const HttpRequestInThread&) = delete;

    std::string Url;
    std::function<void(const std::string&)> OnSuccess;
    std::function<void(const std::string&)> OnError;
    TransferSettings Settings;
    std::function<std::string(std::string_view)> Mask;

    void Start(std::string requestText);
    void Stop();

private:
    void MainWork();
    std::string Masked(std::string_view text) const { return Mask ? Mask(text) : std::string(text); }

    std::string _requestText;
    std::atomic<bool> _isStopped{false};
    AbortablePerform _perform;
    std::thread _thread;
};

}  // namespace ServerSide
