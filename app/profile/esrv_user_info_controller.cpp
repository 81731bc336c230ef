/*
 * Routes two server events to the functions that write them into the profile, and moves the
 * profile's clock-driven values on each Tick. Initialize subscribes and Dispose unsubscribes. The
 * content store comes separately through SetStorage and may arrive later or be replaced; until
 * there is one, pushes are dropped with a warning and ticks do nothing.
 */
#include "app/profile/esrv_user_info_controller.h"

#include <utility>

#include "core/amf/amf.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/profile/user_info.h"
#include "data/profile/user_info_push.h"
#include "data/storage/storage.h"
#include "data/tables/app_settings.h"
#include "platform/log/log.h"

namespace ORV::Project {

using Modules::Streams::Core::Streams;

EsrvUserInfoController::EsrvUserInfoController(std::shared_ptr<Data::UserInfo> userInfo) : _userInfo(std::move(userInfo)) {}

void EsrvUserInfoController::SetStorage(std::shared_ptr<Data::Storage> storage) { _storage = std::move(storage); }

void EsrvUserInfoController::Initialize() {
    // Both handlers capture this, so the subscriptions must end before the controller does.
    _disposable.Add(Streams::Subscribe<Amf>(SyncEvent::UpdateUserInfo, [this](const Amf& data) { OnUpdateUserInfo(data); }));
    _disposable.Add(Streams::Subscribe<Amf>(SyncEvent::SeasonEnd, [this](const Amf& data) { OnSeasonEnd(data); }));
}

void EsrvUserInfoController::Dispose() { _disposable.Dispose(); }

void EsrvUserInfoController::OnUpdateUserInfo(const Amf& data) {
    // Pushes follow the content load; one that comes before it has no tables to read against.
    if (!_storage) {
        ::Platform::Log::Warning("#esrv# profile push before any content: skipped");
        return;
    }
    const ServerData::Settings* settings = _storage->Settings();
    // A store without a settings table still lets the push through, with 0 as the deletion time.
    ApplyUserInfoPush(*_userInfo, data, settings != nullptr ? settings->AccountDeletionTime : 0);
}

void EsrvUserInfoController::OnSeasonEnd(const Amf& data) {
    if (!_storage) {
        ::Platform::Log::Warning("#esrv# season end before any content: skipped");
        return;
    }
    ApplySeasonEnd(*_userInfo, data);
}

void EsrvUserInfoController::Tick() {
    // Silent, unlike the handlers: a warning here would be repeated every frame.
    if (!_storage || !_userInfo) return;
    _userInfo->Tick(ServerTime::UtcNow());
}

}  // namespace ORV::Project
