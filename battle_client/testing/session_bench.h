#pragma once
// Test bench of whole session clients: each in its own client context with its frame driver,
// a main context holding a profile, a small content store and designer facts, the relay client
// (in-process service on a hand-driven clock, or nats-server), the battle clock, the session's
// main bindings (InstallSessionMain) and the test shell. Frames run every client in turn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_client/matching/testing/room_bench.h"
#include "core/amf/amf.h"
#include "core/battle_net/esrv_room_info.h"

namespace Platform::DI {
class DiContainer;
}
namespace Platform::Relay {
class RelayFaultPlan;
}
namespace ORV::Data {
class Storage;
}
namespace ORV::Battle::Testing {
struct SimPack;
}

namespace ORV::Battle::Controllers {
class MatchingController;
}

namespace ORV::Battle::Controllers::Testing {

class TestShell;
struct SessionBenchClient;

// A store with what a battle needs: a league, bots 7 (castle level 2) and 8 (the default,
// castle level 3), game settings (attempts 3, room waiting 4 s), castle and core settings.
void FillSessionContent(ORV::Data::Storage& store, bool withDefaultBot = true);

class SessionBench {
public:
    explicit SessionBench(BenchRelay relay, bool withDefaultBot = true);
    ~SessionBench();

    // The clients added from now on read this pack (store, battle settings, tweaks) in place of
    // the small store; it must outlive the bench.
    void UsePack(ORV::Battle::Testing::SimPack& pack) { _pack = &pack; }
    std::size_t AddClient(std::int32_t userId);
    // Runs `action` inside the client's context.
    void In(std::size_t client, const std::function<void()>& action);
    MatchingController& Matching(std::size_t client);
    TestShell& Shell(std::size_t client);
    Platform::DI::DiContainer& Main(std::size_t client);
    // The live fault knobs of the client's relay client.
    Platform::Relay::RelayFaultPlan& Faults(std::size_t client);
    // Raises the push on the client's Sync channel, as its event-server session would.
    void Push(std::size_t client, const char* name, const Amf& data);

    // Runs in the client's context at the start of each of its frames (an event-server link).
    void OnFrame(std::size_t client, std::function<void()> step);

    void Frame(double seconds = 1.0 / 60.0);
    bool RunUntil(const std::function<bool()>& done, double seconds);
    void RunFor(double seconds);

    // Battle messages the client's hub delivered, by code ("152", "101", ...).
    std::vector<int> Messages(std::size_t client) const;
    bool Got(std::size_t client, int code) const;
    std::string RoomName(const std::string& stem) const;

private:
    BenchRelay _kind;
    bool _withDefaultBot;
    ORV::Battle::Testing::SimPack* _pack = nullptr;
    struct Relays;
    std::unique_ptr<Relays> _relays;
    std::vector<std::unique_ptr<SessionBenchClient>> _clients;
    double _elapsed = 0;
};



}  // namespace ORV::Battle::Controllers::Testing
