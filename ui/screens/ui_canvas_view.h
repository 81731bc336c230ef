#pragma once
// The developer overlay of every scene's UI canvas: in builds that are not store builds it
// draws, in each immediate-mode GUI pass and over everything else, the design images of the
// UI tools and one diagnostic line (frame rate, event-server host, user id, version, local
// time, relay role and round trips) in the safe area. In store builds it draws nothing. It does
// without the profile, the battle context and the session manager; the line then simply lacks
// what they would tell.

#include <memory>
#include <string>

#include "core/env/app_context.h"
#include "core/seams/battle_context_view.h"
#include "core/seams/session_view.h"
#include "core/seams/user_profile.h"
#include "platform/di/injectable.h"
#include "platform/engine/component.h"
#include "platform/engine/gui.h"
#include "platform/math/rect.h"

// Declared only: build_config.h's enum Platform hides the ::Platform namespace from the
// ORV::Project headers that a user of this one includes after it.
namespace ORV::Project {
enum class FlavourType : int;
}

namespace Modules::UI {

class UiToolsConfig;

class UiCanvasView final : public Platform::Engine::ComponentOf<UiCanvasView>, public Platform::DI::IInjectable {
public:
    UiCanvasView() = default;

    // In the build's own flavour.
    void Construct(std::shared_ptr<ORV::Project::IUserProfile> userInfo,
                   std::shared_ptr<ORV::Project::IBattleContextView> battleContext,
                   std::shared_ptr<ORV::Project::ISessionView> sessionManager,
                   std::shared_ptr<ORV::Project::AppContext> appContext);
    // As if built in the flavour given, for tests of the other one.
    void Construct(std::shared_ptr<ORV::Project::IUserProfile> userInfo,
                   std::shared_ptr<ORV::Project::IBattleContextView> battleContext,
                   std::shared_ptr<ORV::Project::ISessionView> sessionManager,
                   std::shared_ptr<ORV::Project::AppContext> appContext, ORV::Project::FlavourType flavour);
    void Inject(Platform::DI::DiContainer& container) override;

    // The diagnostic line as it reads now.
    std::string BuildLine() const;

    const Platform::Math::Rect& ScreenRect() const { return _screenRect; }
    const Platform::Engine::GuiStyle& Style() const { return _style; }

protected:
    void OnGUI() override;

private:
    std::shared_ptr<ORV::Project::IUserProfile> _userInfo;
    std::shared_ptr<ORV::Project::IBattleContextView> _battleContext;
    std::shared_ptr<ORV::Project::ISessionView> _sessionManager;
    std::shared_ptr<ORV::Project::AppContext> _appContext;
    std::shared_ptr<UiToolsConfig> _tools;
    ORV::Project::FlavourType _flavour{};
    Platform::Math::Rect _screenRect;
    Platform::Engine::GuiStyle _style;
};

}  // namespace Modules::UI
