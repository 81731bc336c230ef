#pragma once
// The meta-game controllers of one test over the small profile test store (quests 1 to 40,
// letters of mailings 1 to 5, offers 1 to 6 with 3 a video offer), on a frame driver of a
// hand-driven clock that moves the server clock with it. The commands sent, the screens opened
// and closed and the events the screens follow go to one journal (Log) in order; a command is
// answered by hand. Out of line, so that tests and benchmarks do not build the store's templates.

#include <memory>
#include <string>
#include <vector>

#include "app/profile/testing/profile_controller_rig.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/disposable.h"
#include "platform/time/clock.h"

class Amf;

namespace ORV::Project {
class AppContext;
}

namespace ORV::Project::Testing {

struct MetaRig {
    MetaRig();
    ~MetaRig();
    MetaRig(const MetaRig&) = delete;
    MetaRig& operator=(const MetaRig&) = delete;

    // Real time passes (and the server clock with it), then one frame runs.
    void Run(double seconds);
    // The last command sent of that name; fails the test when there is none.
    std::shared_ptr<Modules::ServerConnection::CommandBase> Last(const std::string& rc) const;
    int Count(const std::string& rc) const;
    // The journal since the last Take, emptied.
    std::vector<std::string> Take();

    ::Platform::LogCapture Capture;
    ::Platform::ManualClock Clock{1000.0};
    ::Platform::Engine::FrameDriver Driver{Clock};
    ProfileControllerRig Profile;
    std::shared_ptr<AppContext> App;
    std::vector<std::string> Log;
    std::vector<::Platform::Reactive::Disposable> Subscriptions;
};

}  // namespace ORV::Project::Testing
