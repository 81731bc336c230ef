#pragma once
// The battle clock: milliseconds that every client of a room reads alike. Online it starts from
// the relay server's timestamp, taken once when the room is joined, and runs on with the
// device's real time; offline it is the real time itself. One per client context, ticked once
// per engine frame; the battle context reads it as its clock.
//
// Values are 32-bit and wrap: readers take differences only. Real time is read as a double and
// differences are taken in double, then narrowed to a float second count as the clients agree on.

#include <cstdint>

#include "battle/logic/battle_context.h"

namespace ORV::Battle::Managers {

// The relay room client's server timestamp in milliseconds; 0 until it knows one.
class IRelayServerTime {
public:
    virtual ~IRelayServerTime() = default;
    virtual std::int32_t ServerTimestamp() const = 0;
};

// The engine's real time since start-up in seconds.
class IRealTime {
public:
    virtual ~IRealTime() = default;
    virtual double RealtimeSinceStartup() const = 0;
};

// Real time from the running engine driver.
class EngineRealTime final : public IRealTime {
public:
    double RealtimeSinceStartup() const override;
};

class BattleTimeManager final : public Logic::IBattleClock {
public:
    BattleTimeManager(const IRelayServerTime& relay, const IRealTime& realTime);

    std::int32_t Timestamp() const override;
    void Sync();
    void SyncOffline();
    void Reset();
    void Tick();

    bool IsOnline() const { return _online; }
    bool IsSynced() const { return _lastRelayTimestamp != 0; }

private:
    const IRelayServerTime& _relay;
    const IRealTime& _realTime;
    bool _online = false;
    std::int32_t _lastRelayTimestamp = 0;
    double _lastRelayTimestampSync = 0;
};

// Whole milliseconds of a second count, toward zero, wrapped to 32 bits; the product is a
// float, and one past the int range (or not finite) wraps instead of being undefined.
std::int32_t SecondsToWrappedMilliseconds(float seconds);

}  // namespace ORV::Battle::Managers
