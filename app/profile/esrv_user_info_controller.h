#pragma once
// Keeps the player's profile in step with the game server: every profile push
// (SyncEvent.UpdateUserInfo) and season end (SyncEvent.SeasonEnd) goes to the profile's
// appliers, and once per frame the regenerating currencies advance against the server clock.
// A single service of the project context, alive for the whole process; the project installer
// hands it every new content store. Main thread.

#include <memory>

#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

class Amf;

namespace ORV::Data {
class Storage;
class UserInfo;
}  // namespace ORV::Data

namespace ORV::Project {

class EsrvUserInfoController final : public ::Platform::DI::IInitializable,
                                     public ::Platform::Engine::ITickable,
                                     public ::Platform::Reactive::IDisposable {
public:
    explicit EsrvUserInfoController(std::shared_ptr<Data::UserInfo> userInfo);

    void SetStorage(std::shared_ptr<Data::Storage> storage);
    const std::shared_ptr<Data::Storage>& Storage() const { return _storage; }

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    void OnUpdateUserInfo(const Amf& data);
    // The appliers raise UiEvent.ClientHandlerAddUserBonusList themselves: it is not raised again.
    void OnSeasonEnd(const Amf& data);

private:
    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<Data::Storage> _storage;
    ::Platform::Reactive::CompositeDisposable _disposable;
};

}  // namespace ORV::Project
