// A login answer is server text: parsing may only throw std::runtime_error, and a failed parse
// leaves the session and the content address as they were.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "net/api/auth.h"
#include "net/api/session_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ORV::Loader::Auth auth;
    auth.ContentUrl = "before";
    ServerApi::SessionManager manager(auth);
    try {
        manager.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
        if (!manager.Session() || !manager.Session()->Content || !manager.Session()->Settings) std::abort();
    } catch (const std::runtime_error&) {
        if (manager.Session() || auth.ContentUrl != "before") std::abort();
    }
    return 0;
}
