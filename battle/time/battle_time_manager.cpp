/*
 * Keeps the clock as a pair of anchors, a timestamp and the real time at which it was taken, and
 * reads it by adding the milliseconds elapsed since. Sync fills the pair from the relay,
 * SyncOffline from real time itself. Tick repeats Sync while the online anchor is still 0, which
 * doubles as the mark for not synced.
 */
#include "battle/time/battle_time_manager.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace ORV::Battle::Managers {

double EngineRealTime::RealtimeSinceStartup() const { return Platform::Engine::Time::RealtimeSinceStartup(); }

std::int32_t SecondsToWrappedMilliseconds(float seconds) {
    const float ms = seconds * 1000.0f;
    if (!std::isfinite(ms)) return 0;
    // fmod is exact, so the wrap is the same on every CPU; what is left fits 64 bits.
    const double wrapped = std::fmod(std::trunc(static_cast<double>(ms)), 4294967296.0);
    // A negative remainder goes through unsigned so that it wraps: -1 becomes 4294967295, then -1
    // again.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped)));
}

BattleTimeManager::BattleTimeManager(const IRelayServerTime& relay, const IRealTime& realTime)
    : _relay(relay), _realTime(realTime) {}

std::int32_t BattleTimeManager::Timestamp() const {
    const double since = _realTime.RealtimeSinceStartup() - _lastRelayTimestampSync;
    const auto elapsed = static_cast<std::uint32_t>(SecondsToWrappedMilliseconds(static_cast<float>(since)));
    // Added as unsigned, since signed overflow is undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(_lastRelayTimestamp) + elapsed);
}

void BattleTimeManager::Sync() {
    _online = true;
    _lastRelayTimestamp = _relay.ServerTimestamp();
    _lastRelayTimestampSync = _realTime.RealtimeSinceStartup();
    Platform::Log::Info("#time# Battle time ONLINE synced.");
}

void BattleTimeManager::SyncOffline() {
    _online = false;
    const double now = _realTime.RealtimeSinceStartup();
    _lastRelayTimestamp = SecondsToWrappedMilliseconds(static_cast<float>(now));
    _lastRelayTimestampSync = now;
    Platform::Log::Info("#time# Battle time OFFLINE synced.");
}

// _online is kept: an online clock syncs again on Tick, an offline one counts from real time 0.
void BattleTimeManager::Reset() {
    _lastRelayTimestamp = 0;
    _lastRelayTimestampSync = 0;
}

void BattleTimeManager::Tick() {
    if (_online && _lastRelayTimestamp == 0 && _relay.ServerTimestamp() != 0) Sync();
}

}  // namespace ORV::Battle::Managers
