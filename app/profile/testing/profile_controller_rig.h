#pragma once
// The local profile controller over the small profile test store, with upgrade ladders, chests
// and three tutorial phases added: cards 1 (5 copies), 2 and 3 in the deck, 4 owned only; 500
// gold, 50 gems, 30 tokens; the server clock at RigNow. The commands the controller sends are
// kept (Sent) instead of going to a session, and the events it raises go to Events in order.
// Out of line, so that tests and the benchmark do not build the store's templates.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/user_info_controller.h"
#include "platform/reactive/disposable.h"

namespace Modules::ServerConnection {
class CommandBase;
}
namespace Platform::Engine {
class Preferences;
}
namespace ORV::Data {
class CardInfo;
class PrefsDataStore;
class Storage;
class UserInfo;
}  // namespace ORV::Data

namespace ORV::Project {
class TutorialManager;
}

namespace ORV::Project::Testing {

inline constexpr double RigNow = 1'700'000'000;
// Common cards' ladder: level index 0 -> 1 costs 100 gold and 2 copies, 1 -> 2 costs 200 and
// 4; index 2 is the last level.
inline constexpr int FirstStepGold = 100;
inline constexpr int FirstStepCards = 2;

struct ProfileControllerRig {
    // The controller is made by Start, so that a test can set the profile first.
    ProfileControllerRig();
    ~ProfileControllerRig();
    ProfileControllerRig(const ProfileControllerRig&) = delete;
    ProfileControllerRig& operator=(const ProfileControllerRig&) = delete;

    void Start();
    std::shared_ptr<Data::CardInfo> Card(int id) const;
    // A copy of the owned card, as a screen raises it.
    std::shared_ptr<Data::CardInfo> ScreenCopy(int id) const;
    std::shared_ptr<Data::CardInfo> NewCard(int id, int count) const;
    // Whether the preferences were written since the last ForgetSaves.
    bool Saved() const;
    void ForgetSaves();
    // "rc key=value ..." of a command, keys in their table order.
    static std::string Text(const Modules::ServerConnection::CommandBase& command);

    std::filesystem::path Folder;
    std::unique_ptr<::Platform::Engine::Preferences> Preferences;
    std::shared_ptr<Data::Storage> Store;
    std::shared_ptr<Data::UserInfo> User;
    std::shared_ptr<TutorialManager> Tutorial;
    std::unique_ptr<UserInfoController> Controller;
    std::vector<std::shared_ptr<Modules::ServerConnection::CommandBase>> Sent;
    std::vector<std::string> Events;
    std::vector<::Platform::Reactive::Disposable> Subscriptions;
};

}  // namespace ORV::Project::Testing
