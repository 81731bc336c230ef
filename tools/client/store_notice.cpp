/*
 * Posts one purchase as JSON to the game server over a curl handle made for that call, waits for
 * the answer, and logs a warning when the transfer fails or the status is not 200.
 */
#include "tools/client/store_notice.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace Tools::Client {

void PostStoreNotice(const std::string& authHost, const std::string& caFile, const std::string& sku, const std::string& payload) {
    const std::string body = nlohmann::json{{"sku", sku}, {"payload", payload}}.dump();
    const std::string url = authHost + "/_peer/store";
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // curl keeps only the pointer, so body must live until the transfer is over.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 2000L);
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    // Discards the answer, which curl would otherwise write to stdout. Returning less than the
    // full size would abort the transfer.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK || status != 200)
        Platform::Log::Warning("#bank# the store's notice of " + sku + " was not taken: " +
                               (result != CURLE_OK ? std::string(curl_easy_strerror(result)) : "status " + std::to_string(status)));
}

}  // namespace Tools::Client
