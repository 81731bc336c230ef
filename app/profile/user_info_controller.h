#pragma once
// Applies the client-side profile changes that screens, rewards and battles raise (the
// ClientHandler* UiEvents, card upgrades, deck changes, tutorial steps), sends the commands the
// server must hear of, saves the local preferences and resets the battle pass state when a
// season changes. Changes that send a command are undone when the server refuses them (see
// RollbackBook); the server's pushes stay authoritative. A single service of the main context:
// created after the event-server login, disposed with it on every reload. Main thread.

#include <cstdint>
#include <memory>

#include "app/profile/rollback_book.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ServerData {
class GameSettings;
}
namespace ORV::Data {
class CardInfo;
class Storage;
class UserInfo;
}  // namespace ORV::Data

namespace ORV::Project {

class TutorialManager;

class UserInfoController final : public ::Platform::Reactive::IDisposable {
public:
    // Subscribes at once; the tokens' current value runs its handler during construction.
    UserInfoController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<TutorialManager> tutorialManager,
                       std::shared_ptr<const ServerData::GameSettings> gameSettings, std::shared_ptr<Data::Storage> storage);
    ~UserInfoController() override;
    UserInfoController(const UserInfoController&) = delete;
    UserInfoController& operator=(const UserInfoController&) = delete;

    // Drops the subscriptions and the pending undo records, then saves the preferences.
    void Dispose() override;

    std::size_t PendingRollbacks() const { return _rollbacks.Pending(); }

private:
    void Subscribe();
    void OnGetFreeLootbox(std::int32_t id);
    void OnAddCard(const std::shared_ptr<Data::CardInfo>& card);
    void OnUpgradeCard(const std::shared_ptr<Data::CardInfo>& card);
    void OnTutorialNextPhase(std::int32_t condition);
    void OnTokensChanged(std::int32_t value);
    void AddToCurrency(std::int32_t code, std::int32_t amount, const char* what);

    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<TutorialManager> _tutorialManager;
    std::shared_ptr<const ServerData::GameSettings> _gameSettings;
    std::shared_ptr<Data::Storage> _storage;
    ::Platform::Reactive::CompositeDisposable _disposable;
    RollbackBook _rollbacks;
    // Success handlers of commands in flight hold it weakly: a disposed controller hears nothing.
    std::shared_ptr<char> _alive = std::make_shared<char>();
    bool _isBattlePassSeasonInited = false;
    bool _disposed = false;
};

}  // namespace ORV::Project
