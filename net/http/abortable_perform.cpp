/*
 * Drives a single transfer through a private multi handle, so that the waiting happens in a poll
 * that another thread can interrupt. Run alternates between letting curl work, collecting its
 * completion message and polling; Abort sets a flag that Run checks in each round. The flag stays
 * set until Reset.
 */
#include "net/http/abortable_perform.h"

#include <stdexcept>

namespace ServerSide {

AbortablePerform::AbortablePerform() : _multi(curl_multi_init()) {
    if (_multi == nullptr) throw std::runtime_error("curl_multi_init failed");
}

AbortablePerform::~AbortablePerform() { curl_multi_cleanup(_multi); }

CURLcode AbortablePerform::Run(CurlTransfer& transfer) {
    if (_aborted.load()) return CURLE_ABORTED_BY_CALLBACK;
    CURL* easy = transfer.Easy();
    if (curl_multi_add_handle(_multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    // What the caller gets when the loop ends through the flag, before any completion message.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    bool finished = false;
    while (!finished && !_aborted.load()) {
        int running = 0;
        if (curl_multi_perform(_multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                finished = true;
            }
        }
        if (!finished && running > 0) curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        else if (!finished) finished = true;
    }
    // Reached after an abort or an error too; the easy handle must leave the multi handle before
    // it is used elsewhere.
    curl_multi_remove_handle(_multi, easy);
    return result;
}

void AbortablePerform::Abort() {
    // Set before the wake-up, so that the woken loop finds it.
    _aborted.store(true);
    curl_multi_wakeup(_multi);
}

}  // namespace ServerSide
