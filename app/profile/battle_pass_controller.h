#pragma once
// Announces the battle pass season in force (SyncEvent.BattlePassChanged, none between seasons)
// when the main context starts, and again when the running season ends or the next one begins.
// Runs on the server clock: the timer is armed with the time left by ServerTime.UtcNow and the
// moment is checked again when it fires, so an early tick (the clock was adjusted) only arms it
// anew. With no season running and none ahead nothing is armed; the next main context looks
// again. A single service of the main context. Main thread.

#include <memory>

#include "platform/di/initializable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class Storage;
}
namespace ServerData {
class BattlePassSettings;
}

namespace ORV::Project {

class BattlePassController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    explicit BattlePassController(std::shared_ptr<Data::Storage> storage);
    ~BattlePassController() override { Dispose(); }
    BattlePassController(const BattlePassController&) = delete;
    BattlePassController& operator=(const BattlePassController&) = delete;

    void Initialize() override { ScheduleSubscribe(); }
    void Dispose() override { _timer = {}; }
    bool TimerArmed() const { return _armed; }

private:
    void ScheduleSubscribe();

    std::shared_ptr<Data::Storage> _storage;
    ::Platform::Reactive::Disposable _timer;
    bool _armed = false;
    bool _announced = false;
    // The entry announced last (compared by identity); null between seasons.
    std::shared_ptr<const void> _current;
};

}  // namespace ORV::Project
