#pragma once
// The developer watch list as the shell publishes to it: named values ("AppPhase" and, later,
// "TopScreen", "Esrv", "UserInfo.*") shown among the console's watch values. The developer tools
// install theirs in the client context; while none is installed nothing is published. Main thread.

#include <memory>
#include <string>

namespace ORV::Project {

class IWatchList {
public:
    virtual ~IWatchList() = default;
    virtual void Set(const std::string& name, const std::string& value) = 0;

    // The watch list of the current client context; nullptr when none is installed.
    static IWatchList* Installed();
    // nullptr uninstalls.
    static void Install(std::shared_ptr<IWatchList> watchList);
    // Publishes when a watch list is installed.
    static void Publish(const std::string& name, const std::string& value) {
        if (auto* list = Installed()) list->Set(name, value);
    }
};

}  // namespace ORV::Project
