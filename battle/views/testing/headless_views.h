#pragma once
// The views of one client of a headless battle: its own client context (event hub, main loop on
// a manual clock that follows the client's clock), the effect pool filled at battle start, the
// field of the mode fitted to a screen, the opponent reveal, the loop's views and unit views made
// from one designer template per card with the cards' animation lengths. Sound cues of that
// client reach its own hub only, and its sound controller is silent while it plays a round again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "battle/loop/testing/client_views.h"
#include "battle/views/battle_sound_controller.h"
#include "battle/views/battleground_view.h"
#include "battle/views/camera_state.h"
#include "battle/views/fx_pool.h"
#include "battle/views/loop_views.h"
#include "battle/views/opponent_animation_manager.h"
#include "battle/views/unit_view_template.h"
#include "battle/views/unit_view_template_file.h"
#include "core/sound/sound_settings.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"

namespace ORV::Data {
class BattleSettings;
}

namespace ORV::Battle::Views::Testing {

struct HeadlessViewsSetup {
    // Animation lengths by card, as the simulation reads them; none: every clip lasts 0 s.
    Logic::UnitSkeleton Skeleton{};
    // Effect names and the field scale; an empty link is stood for by its field's name.
    const Data::BattleSettings* Settings = nullptr;
    // The template every card's view starts from (curves, colours, sounds).
    UnitViewTemplate Look{};
    // The cards' own templates; a card without one is made from Look with Skeleton's lengths.
    std::shared_ptr<const CardViewTemplates> Templates{};
    std::int32_t HpInCell = 0;
    float ScreenWidth = 750;
    float ScreenHeight = 1334;
    // Seconds each pooled effect lives, and how many of each are made at battle start.
    float EffectSeconds = 0.5f;
    std::size_t EffectReserve = 64;
    // Cues become sound-chain requests on the client's hub; none: no sound.
    const Sound::SoundSettings* Sound = nullptr;
};

class HeadlessClientViews {
public:
    HeadlessClientViews(const HeadlessViewsSetup& setup, const Battle::Testing::HeadlessClientInfo& client);
    ~HeadlessClientViews();
    HeadlessClientViews(const HeadlessClientViews&) = delete;
    HeadlessClientViews& operator=(const HeadlessClientViews&) = delete;

    std::unique_ptr<Logic::IUnitView> MakeView(const ServerData::Cards& card);
    void Enter(const std::function<void()>& work);
    void Frame(std::int32_t nowMs);
    const LoopViewsDeps& LoopDeps() const { return _loop; }

    Platform::ClientContext Context;
    Platform::ManualClock Clock;
    std::unique_ptr<Platform::Engine::FrameDriver> Driver;
    FxPool Fx;
    CameraState Camera;
    std::unique_ptr<BattlegroundView> Field;
    std::unique_ptr<Managers::OpponentAnimationManager> Reveal;
    std::unique_ptr<BattleSoundController> SoundController;
    std::size_t ViewsMade = 0;

private:
    HeadlessViewsSetup _setup;
    Battle::Testing::HeadlessClientInfo _client;
    LoopViewsDeps _loop;
    std::map<std::int32_t, std::unique_ptr<UnitViewTemplate>> _looks;
};

// The views of one client, for HeadlessOptions::Views.
Battle::Testing::HeadlessViews MakeHeadlessViews(std::shared_ptr<HeadlessClientViews> views);

using MadeViews =
    std::function<void(const Battle::Testing::HeadlessClientInfo&, const std::shared_ptr<HeadlessClientViews>&)>;
// Views on the clients `on` names (every client when it is empty); `made` sees each client's.
std::function<Battle::Testing::HeadlessViews(const Battle::Testing::HeadlessClientInfo&)> ViewsOn(
    HeadlessViewsSetup setup, std::vector<std::size_t> on = {}, MadeViews made = {});

}  // namespace ORV::Battle::Views::Testing
