#pragma once
// What the duel and co-op bot take-overs share: a player who leaves the relay room becomes a bot,
// played by the master from the squad this client's shared state kept of it; the master that
// takes authority starts every bot seat. Each seat's bot is started once on this client however
// the leave and the master switch interleave, so no seat is played twice. Everything stops at
// the battle's finish.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle_client/controllers/activate_bot_conf.h"
#include "platform/di/initializable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Battle::Payloads {
struct SharedState;
}

namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
class Player;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

class IGameController;

struct BotReplaceDeps {
    Logic::BattleContext& Context;
    Logic::Teams& Teams;
    Logic::BattleManager& Manager;
    Payloads::SharedState& State;
    IGameController& Game;
    // The relay's master at this moment; absent: this client is.
    std::function<bool()> IsRelayMaster{};
};

class BotReplaceController : public Platform::DI::IInitializable, public Platform::Reactive::IDisposable {
public:
    explicit BotReplaceController(BotReplaceDeps deps);
    ~BotReplaceController() override;
    BotReplaceController(const BotReplaceController&) = delete;
    BotReplaceController& operator=(const BotReplaceController&) = delete;

    void Initialize() override;
    void Dispose() override;

    // The handlers, public so that tests and benchmarks drive them without the hub.
    void OnPlayerLeftRoom(const std::string& relayUserId);
    // Whether this client started the seat's bot and has not stopped it since.
    bool IsBotActive(std::int32_t playerId) const;
    bool IsSubscribed() const { return _subscribed; }

protected:
    // The mode's subscriptions beside the leave and the battle's finish.
    virtual void SubscribeMode(Platform::Reactive::CompositeDisposable& into) = 0;
    // Starts the seat's bot on this client; a seat whose bot runs already is left alone.
    void ActivateBot(Logic::Player& player);
    // What the mode does once the bot runs: the running preparation, statistics, the HUD.
    virtual void OnBotActivated(Logic::Player& player) = 0;
    // Takes authority from this client's shared state, then starts every bot seat.
    void TakeOver();
    // Gives authority up and stops every bot this client ran.
    void GiveUp();
    // After an offline restart this client is the room's only one, whatever the relay still says.
    bool IsRelayMaster() const { return _restartedOffline || !_deps.IsRelayMaster || _deps.IsRelayMaster(); }
    Logic::Player* PlayerOfRelayUser(const std::string& relayUserId) const;
    // What the master sends to its own seat goes to the master group, to any other seat to that
    // seat's interest group (which excludes the sender): the seats learn who the master is now.
    void MarkRelayMaster(const Logic::Player* master);
    // The seat's state is in the running preparation's pick turn.
    bool IsPickedInState(const Logic::Player& player) const;
    bool IsPreparation() const;

    BotReplaceDeps _deps;

private:
    std::optional<ActivateBotConf> ConfOf(const Logic::Player& player) const;

    std::vector<std::int32_t> _activeBots;
    Platform::Reactive::CompositeDisposable _disposable;
    bool _subscribed = false;
    bool _restartedOffline = false;
};

}  // namespace ORV::Battle::Controllers
