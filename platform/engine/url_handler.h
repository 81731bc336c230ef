#pragma once
// The system's URL handler (a store page, a web page). Headless, nothing opens: the address is
// logged and kept, per client, so tests and the log show what would have opened. Main thread.

#include <string>
#include <vector>

namespace Platform::Engine {

class UrlHandler {
public:
    static void Open(const std::string& url);
    static const std::vector<std::string>& Opened();
};

}  // namespace Platform::Engine
