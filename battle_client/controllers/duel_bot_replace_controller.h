#pragma once
// The duel's bot take-over, in online duels only (a bot fight has none): the survivor of a
// master that left takes authority and plays the leaver, and from then on the duel counts as a
// bot fight. The relay's switch event carries no name, so the survivor checks that the relay
// now names it master before it takes over.

#include "battle_client/controllers/bot_replace_controller.h"

namespace ORV::Battle::Controllers {

class DuelBotReplaceController final : public BotReplaceController {
public:
    explicit DuelBotReplaceController(BotReplaceDeps deps) : BotReplaceController(std::move(deps)) {}

    void Initialize() override;
    void OnClientBecomeMaster();

protected:
    void SubscribeMode(Platform::Reactive::CompositeDisposable& into) override;
    void OnBotActivated(Logic::Player& player) override;
};

}  // namespace ORV::Battle::Controllers
