#pragma once
// Runs one transfer to its end on the calling thread, like curl_easy_perform, except that
// another thread can end it at once with Abort (a wake-up of the private multi handle), so that
// a held long poll or a slow request never makes its owner wait for a timeout.

#include <curl/curl.h>

#include <atomic>

#include "net/http/curl_transfer.h"

namespace ServerSide {

class AbortablePerform {
public:
    AbortablePerform();
    ~AbortablePerform();
    AbortablePerform(const AbortablePerform&) = delete;
    AbortablePerform& operator=(const AbortablePerform&) = delete;

    // The transfer's result; CURLE_ABORTED_BY_CALLBACK once aborted.
    CURLcode Run(CurlTransfer& transfer);
    // From any thread; this and every later Run end at once.
    void Abort();
    bool Aborted() const { return _aborted.load(); }
    // Lets later runs go ahead again; only while no Run is under way.
    void Reset() { _aborted.store(false); }

private:
    CURLM* _multi;
    std::atomic<bool> _aborted{false};
};

}  // namespace ServerSide
