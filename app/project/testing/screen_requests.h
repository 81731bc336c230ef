#pragma once
// The screen requests raised on the hub, as a test reads them without a screen manager: one line
// per open ("open Reward", with an alert's "Title: Description" after it) and close ("close
// Waiting"), in order. Out of line, so that a test reading them does not build the screen
// manager's templates.

#include <memory>
#include <string>
#include <vector>

namespace ORV::Project::Testing {

class ScreenRequests {
public:
    ScreenRequests();
    ~ScreenRequests();
    ScreenRequests(const ScreenRequests&) = delete;
    ScreenRequests& operator=(const ScreenRequests&) = delete;

    std::vector<std::string> Lines;

private:
    struct Subscriptions;
    std::unique_ptr<Subscriptions> _subscriptions;
};

}  // namespace ORV::Project::Testing
