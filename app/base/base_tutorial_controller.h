#pragma once
// The tutorial phases that take place on the home screens: a sequence of dialogs, each opened
// and closed by what the player does on the screens (a screen opened or closed, a button
// clicked, a tap). One per base scene; a phase stays active until the scene goes. Main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/di/initializable.h"
#include "platform/engine/routine_runner.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "ui/binding/screen_type.h"

namespace ORV::Data {
class UserInfo;
class TutorialPhaseConf;
class BaseDialogInfo;
}  // namespace ORV::Data
namespace Modules::UI {
struct ClickInfo;
}

namespace ORV::Project {

class BaseTutorialController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    BaseTutorialController(std::shared_ptr<Data::UserInfo> userInfo, ::Platform::Engine::RoutineRunner& routines);
    ~BaseTutorialController() override;

    void Initialize() override;
    void Dispose() override;

    void OnActivateBaseTutorial(const std::shared_ptr<const Data::TutorialPhaseConf>& phase);
    void OnScreenOpened(Modules::UI::ScreenType screen);
    void OnScreenClosed(Modules::UI::ScreenType screen);
    void OnScreenButtonClick(const Modules::UI::ClickInfo& click);
    void OnBaseScreenTouch();

private:
    bool CanActivate(const Data::TutorialPhaseConf& phase) const;
    const Data::BaseDialogInfo* Current() const;
    // Closes the current dialog and moves on; the new current one, or null.
    const Data::BaseDialogInfo* HideAndNext();
    void OpenDialog(const Data::BaseDialogInfo& dialog);
    void OpenDialogImpl(const Data::BaseDialogInfo& dialog);

    std::shared_ptr<Data::UserInfo> _userInfo;
    ::Platform::Engine::RoutineRunner& _routines;
    std::shared_ptr<const Data::TutorialPhaseConf> _phase;
    std::size_t _seqIndex = 0;
    ::Platform::Engine::RoutineId _reopen = 0;
    ::Platform::Reactive::CompositeDisposable _disposable;
    ::Platform::Reactive::CompositeDisposable _tutorialDisposable;
};

}  // namespace ORV::Project
