#pragma once
// What session_client prints of a tutorial fight, in the order it happens: each dialog the
// director opens (and where its hand points, in the touch script's [row, col] cells) and
// closes, each lock it applies and undoes, each placement constraint, the seat's purchases and
// unit moves that the constraints let through, the teammate's bot turn and the phase's
// completion. A unit of its own beside main.cpp: in one unit with the session's start the
// tool's build needed too much memory.

#include <memory>
#include <string>
#include <vector>

#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class TutorialPhaseConf;
}
namespace ORV::Battle::Controllers::Testing {
class TestShell;
}

namespace Tools::SessionClient {

class TutorialLines {
public:
    TutorialLines(std::shared_ptr<const ORV::Data::TutorialPhaseConf> phase, const ORV::Battle::Controllers::Testing::TestShell& shell);
    ~TutorialLines();
    TutorialLines(const TutorialLines&) = delete;
    TutorialLines& operator=(const TutorialLines&) = delete;

    // The lines since the last call; called after each frame (a new battle's unit-info lock is
    // watched from then on).
    std::vector<std::string> Take();

    // "session_client: dialog window opened with intro, move" from what the shell's stand-in
    // of the dialog window was opened with (the screen manager found the screen).
    std::string WindowLine() const;

private:
    void Lock(const std::string& what, bool on);

    std::shared_ptr<const ORV::Data::TutorialPhaseConf> _phase;
    const ORV::Battle::Controllers::Testing::TestShell& _shell;
    std::vector<std::string> _lines;
    std::string _openDialog;
    // The battle whose unit-info lock is watched, and the watch.
    const void* _watched = nullptr;
    Platform::Reactive::Disposable _unitInfo;
    Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace Tools::SessionClient
