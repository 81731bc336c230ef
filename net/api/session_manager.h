#pragma once
// Holds the session of the last login and applies it: the content and log addresses to Auth,
// the server's time stamp to the server clock. Project context, main thread.

#include <optional>
#include <string_view>

#include "net/api/session.h"

namespace ORV::Loader {
class Auth;
}

namespace ServerApi {

class SessionManager {
public:
    explicit SessionManager(ORV::Loader::Auth& auth) : _auth(auth) {}

    // Throws std::runtime_error on an answer that can't be read or lacks "content",
    // "content"."content_url" or "settings"; the session and Auth then stay as they were.
    void Parse(std::string_view json);

    const std::optional<ServerApi::Session>& Session() const { return _session; }

private:
    ORV::Loader::Auth& _auth;
    std::optional<ServerApi::Session> _session;
};

}  // namespace ServerApi
