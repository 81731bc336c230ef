#include "net/http/curl_utils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "net/http/curl_code_name.h"
#include "platform/log/log.h"

namespace ServerSide {

CurlUtils::CurlUtils(std::shared_ptr<Network::MainThreadQueue> mainThread, TransferSettings settings)
    : _mainThread(std::move(mainThread)), _settings(std::move(settings)), _multi(curl_multi_init()) {
    if (_multi == nullptr) throw std::runtime_error("curl_multi_init failed");
    _worker = std::thread([this] { Work(); });
}

CurlUtils::~CurlUtils() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    curl_multi_wakeup(_multi);
    _worker.join();
    curl_multi_cleanup(_multi);
}

void CurlUtils::GlobalInit() {
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_ALL);
        return true;
    }();
    (void)initialised;
}

std::string CurlUtils::InstallCertificateBundle(const std::string& bundle, const std::string& folder) {
    const std::filesystem::path path = std::filesystem::path(folder) / "cacert";
    {
        std::ifstream current(path, std::ios::binary);
        if (current) {
            const std::string stored((std::istreambuf_iterator<char>(current)), std::istreambuf_iterator<char>());
            if (stored == bundle) return path.string();
        }
    }
    std::filesystem::create_directories(folder);
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bundle.data(), static_cast<std::streamsize>(bundle.size()));
        if (!out) throw std::runtime_error("Can't write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
    return path.string();
}

void CurlUtils::Start(std::shared_ptr<CurlTransfer> transfer, std::function<void(CURLcode)> done) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _incoming.push_back({std::move(transfer), std::move(done)});
    }
    curl_multi_wakeup(_multi);
}

void CurlUtils::Work() {
    std::map<CURL*, Job> running;
    for (;;) {
        std::deque<Job> incoming;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            incoming.swap(_incoming);
        }
        for (Job& job : incoming) {
            CURL* easy = job.Transfer->Easy();
            if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
                job.Done(CURLE_FAILED_INIT);
                continue;
            }
            running.emplace(easy, std::move(job));
        }
        int active = 0;
        curl_multi_perform(_multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = running.find(message->easy_handle);
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(_multi, message->easy_handle);
            if (found == running.end()) continue;
            Job job = std::move(found->second);
            running.erase(found);
            try {
                job.Done(result);
            } catch (const std::exception& error) {
                Platform::Log::Error(std::string("[curl] completion failed: ") + error.what());
            }
        }
        curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, job] : running) curl_multi_remove_handle(_multi, easy);
}

void CurlUtils::SendRequest(const std::string& url, const std::string& data,
                            std::function<void(std::string)> onSuccess, std::function<void(std::string)> onError,
                            int timeout, int maxRetryCount) {
    const long limit = timeout > 0 ? timeout : DefaultTimeout;
    auto mainThread = _mainThread;
    auto fail = [mainThread, onError](std::string text) {
        mainThread->Post([onError, text = std::move(text)] {
            if (onError) onError(text);
        });
    };
    std::shared_ptr<CurlTransfer> transfer;
    try {
        transfer = std::make_shared<CurlTransfer>();
        transfer->Prepare(url, _settings);
        transfer->SetPost(data);
        transfer->SetTimeouts(limit, limit);
    } catch (const std::exception& error) {
        fail(error.what());
        return;
    }
    // Each attempt restarts the same handle from the worker's completion; the running job holds it.
    struct Attempts {
        std::shared_ptr<CurlTransfer> Transfer;
        int RetriesLeft;
    };
    auto attempts = std::make_shared<Attempts>(Attempts{transfer, std::max(0, maxRetryCount)});
    auto finish = std::make_shared<std::function<void(CURLcode)>>();
    *finish = [this, attempts, mainThread, onSuccess, fail, url, weakFinish = std::weak_ptr(finish)](CURLcode result) {
        const long status = attempts->Transfer->Status();
        result = attempts->Transfer->Outcome(result);
        if (result == CURLE_OK && status == 200) {
            auto body = attempts->Transfer->Body();
            mainThread->Post([onSuccess, body = std::move(body)] {
                if (onSuccess) onSuccess(body);
            });
            return;
        }
        if (attempts->RetriesLeft-- > 0) {
            if (auto again = weakFinish.lock()) Start(attempts->Transfer, [again](CURLcode next) { (*again)(next); });
            return;
        }
        const std::string message =
            result == CURLE_FILESIZE_EXCEEDED ? attempts->Transfer->LimitError() : attempts->Transfer->Reason();
        fail("[curl easy] error code: " + CurlCodeName(result) + " status: " + std::to_string(status) +
             " message: " + message + " url: " + url);
    };
    Start(transfer, [finish](CURLcode result) { (*finish)(result); });
}

std::vector<std::uint8_t> CurlUtils::DownloadFile(const std::string& url) const {
    CurlTransfer transfer;
    transfer.Prepare(url, _settings);
    transfer.SetTimeouts(DownloadTimeout, DownloadTimeout);
    transfer.FollowRedirects();
    transfer.SetBodyLimit(MaxDownloadSize);
    const CURLcode result = transfer.Outcome(transfer.Perform());
    const long status = transfer.Status();
    if (result != CURLE_OK || status != 200) {
        const std::string reason = CurlCodeName(result);
        throw std::runtime_error("Download file " + url + " error reason: " + reason + " status: " +
                                 std::to_string(status));
    }
    const std::string& body = transfer.Body();
    return {body.begin(), body.end()};
}

}  // namespace ServerSide
