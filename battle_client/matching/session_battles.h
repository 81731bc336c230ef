#pragma once
// The battle of each "CoreGameplay" load as the shell builds it: the battle context that
// matchmaking bound in the main context, one seat per room seat, the bots' records from the
// content, the room's relay client and the fight mode's room stop. The composition root hands
// Make to the project's scenes; it keeps the battle's player factory, bot records and the
// client's own generator alive for as long as the scene that uses them.

#include <memory>

#include "battle_client/install/session_battle_installer.h"

namespace Platform::DI {
class DiContainer;
}
namespace Platform::Relay {
class IRoomClient;
}

namespace ORV::Battle::Controllers {

class SessionBattles {
public:
    // `engine`: the client's own generator (null: one of the maker's own).
    explicit SessionBattles(Platform::Relay::IRoomClient& relay, Platform::Random::Generator* engine = nullptr);
    ~SessionBattles();
    SessionBattles(const SessionBattles&) = delete;
    SessionBattles& operator=(const SessionBattles&) = delete;

    // Throws std::logic_error without a main context, or when no battle was arranged in it (no
    // battle context, profile or content bound).
    SessionBattleSetup Make(Platform::DI::DiContainer* main);

    // The screen list each battle's scene shows its screens with; none: the scene has no screens.
    std::shared_ptr<Modules::UI::ScreenInstaller> Screens;

private:
    struct Battle;
    Platform::Relay::IRoomClient& _relay;
    Platform::Random::Generator* _engine;
    std::unique_ptr<Platform::Random::Generator> _ownEngine;
    // The battle being loaded; replaced by the next load (the old scene is gone by then).
    std::unique_ptr<Battle> _battle;
};

}  // namespace ORV::Battle::Controllers
