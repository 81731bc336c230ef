/*
 * Open logs an address, then appends it to the list of the current client context; Opened returns
 * a reference to that list, not a copy.
 */
#include "platform/engine/url_handler.h"

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace Platform::Engine {
namespace {

struct OpenedUrls {
    std::vector<std::string> Urls;
};

}  // namespace

void UrlHandler::Open(const std::string& url) {
    Log::Info("open url " + url);
    ClientContext::Current().Get<OpenedUrls>().Urls.push_back(url);
}

const std::vector<std::string>& UrlHandler::Opened() { return ClientContext::Current().Get<OpenedUrls>().Urls; }

}  // namespace Platform::Engine
