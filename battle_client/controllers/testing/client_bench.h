#pragma once
// The client controller of player 1 in a duel against player 2, on a manual clock, for the
// controller's tests: what it raises and the screens it asks for are recorded; the intro answers
// with a bare window that the test closes, the other screens open as in a scene without their
// windows. Made inside a client context.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/logic/battle_rules.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/players/player_factory.h"
#include "battle_client/controllers/client_controller.h"
#include "battle_client/controllers/testing/recording_relay_client.h"
#include "battle_client/views/screens/round_window_context.h"
#include "data/profile/user_info.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/tickable.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/time/clock.h"
#include "ui/binding/screen_type.h"
#include "ui/binding/state_role.h"

namespace Platform::Engine {
class GameObject;
}
namespace ORV::Data {
class Storage;
class TutorialPhaseConf;
}  // namespace ORV::Data
namespace ORV::Battle::Logic {
class BattleContext;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers::Testing {

// Runs its action on the first frame it is ticked in.
struct OnceTick final : Platform::Engine::ITickable {
    explicit OnceTick(std::function<void()> action) : Action(std::move(action)) {}
    void Tick() override {
        if (auto action = std::exchange(Action, {})) action();
    }
    std::function<void()> Action;
};

struct ClientBenchOptions {
    bool SkipIntro = true;
    bool Mortal = false;
    bool Tutorial = false;
    std::vector<Logic::MortalRow> MortalRows{};
};

class ClientBench {
public:
    static constexpr std::int32_t Self = 1;
    static constexpr std::int32_t Other = 2;
    // The content's fallback timer; the content gives 3 rounds to win.
    static constexpr float FallbackSeconds = 5.0f;

    explicit ClientBench(const ClientBenchOptions& options = {});
    ~ClientBench();
    ClientBench(const ClientBench&) = delete;
    ClientBench& operator=(const ClientBench&) = delete;

    // "FinishIntro @12": what was heard, at which frame count.
    std::vector<std::string> HeardNames() const;
    bool Has(const std::string& name) const;

    void Pump();
    void Frames(int count);
    void Seconds(float seconds);

    // A player added to the teams; SeatBoth adds both and readies the teams.
    void Seat(std::int32_t id);
    void SeatBoth();
    void RoundStart(std::int32_t player, std::int32_t round);
    void RoundEnd(bool won);
    void BattleEnd();
    void AddTurnPopup(Modules::UI::StateRole role);
    // Closes the intro's window; false when none was opened.
    bool CloseIntro();

    struct Opened {
        Modules::UI::ScreenType Type;
        std::any Context;
    };
    std::vector<const Opened*> OpenedOf(Modules::UI::ScreenType type) const;
    const Views::Screens::RoundWindowContext& RoundPopup(std::size_t i) const;

    Platform::LogCapture Log;
    Platform::ManualClock Realtime;
    Platform::Engine::FrameDriver Driver{Realtime};
    ORV::Battle::Testing::ManualBattleClock BattleClock;
    std::shared_ptr<ORV::Data::Storage> Store;
    ORV::Data::UserInfo User;
    std::shared_ptr<Logic::BattleContext> Context;
    Logic::BattleManager Manager;
    Logic::PlayerFactory Factory{{2, 2.0f}, nullptr};
    std::unique_ptr<Logic::Teams> Teams;
    std::shared_ptr<ORV::Data::TutorialPhaseConf> Phase;
    RecordingRelayClient Relay;
    std::vector<std::string> Heard;
    std::vector<Opened> OpenedScreens;
    std::vector<Modules::UI::ScreenType> Closed;
    std::unique_ptr<ClientController> Controller;

private:
    void Record();
    void RecordScreens();
    void Hear(const std::string& what);

    Platform::Reactive::CompositeDisposable _recorded;
    std::shared_ptr<Platform::Engine::GameObject> _intro;
};

}  // namespace ORV::Battle::Controllers::Testing
