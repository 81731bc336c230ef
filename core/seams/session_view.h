#pragma once
// What the UI reads of the server connection's session manager: the event server's host name
// from the current login answer. The connection binds its manager under this interface in the
// project container; the UI does without it when it is absent.

#include <optional>
#include <string>

namespace ORV::Project {

class ISessionView {
public:
    virtual ~ISessionView() = default;
    // Absent before the first login, or when the login answer has no event-server entry.
    virtual std::optional<std::string> EventServerHost() const = 0;
};

}  // namespace ORV::Project
