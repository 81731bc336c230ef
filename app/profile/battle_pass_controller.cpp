/*
 * Finds the season that covers the server's present time, announces it if it differs from the one
 * announced last, and arms a timer for the next boundary. The timer's callback runs the same
 * function again, so each pass works everything out afresh from the settings and the clock; only
 * _announced and _current carry over.
 */
#include "app/profile/battle_pass_controller.h"

#include <utility>

#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/storage/storage.h"
#include "data/tables/battle_pass_settings.h"
#include "platform/engine/frame_streams.h"

namespace ORV::Project {

using Modules::Streams::Core::Streams;
using Schedule = std::shared_ptr<const ServerData::BattlePassSettings::ScheduleStruct>;

BattlePassController::BattlePassController(std::shared_ptr<Data::Storage> storage) : _storage(std::move(storage)) {}

void BattlePassController::ScheduleSubscribe() {
    _timer = {};
    _armed = false;
    const ServerData::BattlePassSettings* settings = _storage ? _storage->BattlePassSettings() : nullptr;
    const auto now = ServerTime::UtcNow();
    Schedule current;
    Schedule next;
    ::Platform::TimeSpan delay;
    if (settings != nullptr && settings->Duration.Ticks > 0) {
        current = settings->GetNearestSchedule(now);
        if (current) {
            // A season that began 50 s ago and lasts 100 s leaves a delay of 50 s.
            delay = current->TimeStart + settings->Duration - now;
        } else if ((next = settings->GetNextSchedule(now))) {
            delay = next->TimeStart - now;
        }
    }
    // A tick that came before the moment (the server clock moved back) changes no season.
    if (!_announced || current != _current) {
        // Without _announced the first pass between seasons would raise nothing, since current and
        // _current are both null then.
        _announced = true;
        _current = current;
        Streams::Raise(SyncEvent::BattlePassChanged, current);
    }
    if (!current && !next) return;
    _armed = true;
    _timer = ::Platform::Reactive::TimerRealtime(delay.TotalSeconds()).Subscribe([this](const ::Platform::Reactive::Unit&) {
        ScheduleSubscribe();
    });
}

}  // namespace ORV::Project
