#pragma once
// The co-op battle's bot take-over: the client the relay names master takes authority and runs
// the bots; a former master still in the room gives up authority and stops its bots.

#include <string>

#include "battle_client/controllers/bot_replace_controller.h"

namespace ORV::Battle::Controllers {

class CoopBotReplaceController final : public BotReplaceController {
public:
    explicit CoopBotReplaceController(BotReplaceDeps deps) : BotReplaceController(std::move(deps)) {}

    void OnMasterSwitched(const std::string& relayUserId);

protected:
    void SubscribeMode(Platform::Reactive::CompositeDisposable& into) override;
    void OnBotActivated(Logic::Player& player) override;
};

}  // namespace ORV::Battle::Controllers
