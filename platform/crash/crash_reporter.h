#pragma once
// Our stand-in for the crash-reporting and distribution SDK: the loader asks it, outside store
// builds, whether a newer build of the application is out. It keeps the calls in order; nothing
// is ever found. One per client (ClientContext slot).

#include <string>
#include <vector>

namespace Platform::Crash {

class CrashReporter {
public:
    static CrashReporter& Instance();

    void CheckForUpdate() { _recording.push_back("CheckForUpdate"); }
    const std::vector<std::string>& Recording() const { return _recording; }

private:
    std::vector<std::string> _recording;
};

}  // namespace Platform::Crash
