#pragma once
// The client's HTTP over libcurl: asynchronous POSTs whose answer comes back on the main thread
// (the client API), blocking GETs for the content worker (DownloadFile), and the shared multi
// handle the long-poll transport starts its sends on. One worker thread owns the multi handle:
// transfers are handed to it and their completions run on it. One per client; destroying it
// ends the transfers still running, without their completions.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/dispatch/main_thread_queue.h"
#include "net/http/curl_transfer.h"

namespace ServerSide {

class CurlUtils {
public:
    // The most a download may bring.
    static constexpr std::size_t MaxDownloadSize = std::size_t{64} << 20;
    static constexpr long DownloadTimeout = 5000;
    static constexpr long DefaultTimeout = 10000;

    CurlUtils(std::shared_ptr<Network::MainThreadQueue> mainThread, TransferSettings settings);
    ~CurlUtils();
    CurlUtils(const CurlUtils&) = delete;
    CurlUtils& operator=(const CurlUtils&) = delete;

    // libcurl's global initialisation; once per process, before any transfer.
    static void GlobalInit();
    // Writes the shipped bundle to "cacert" in the folder when that file is missing or differs
    // (a new client version brings new roots); returns the file's path.
    static std::string InstallCertificateBundle(const std::string& bundle, const std::string& folder);

    // POST of the form body; exactly one of the actions runs later, on the main thread.
    // `timeout` (ms, 0 or less for the default) bounds the connect and the whole transfer;
    // `maxRetryCount` further attempts follow a failed one. Redirects are not followed.
    void SendRequest(const std::string& url, const std::string& data, std::function<void(std::string)> onSuccess,
                     std::function<void(std::string)> onError, int timeout, int maxRetryCount);
    // Blocking GET that follows redirects to https; throws std::runtime_error on any failure.
    std::vector<std::uint8_t> DownloadFile(const std::string& url) const;

    // Runs a prepared transfer on the worker's multi handle; `done` runs on the worker thread
    // with the result, or never when this is destroyed first.
    void Start(std::shared_ptr<CurlTransfer> transfer, std::function<void(CURLcode)> done);

    const TransferSettings& Settings() const { return _settings; }

private:
    struct Job {
        std::shared_ptr<CurlTransfer> Transfer;
        std::function<void(CURLcode)> Done;
    };
    void Work();

    std::shared_ptr<Network::MainThreadQueue> _mainThread;
    TransferSettings _settings;
    CURLM* _multi;
    std::mutex _mutex;
    std::deque<Job> _incoming;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace ServerSide
