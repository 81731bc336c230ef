/*
 * Keeps the installed round clock and relay client as plain pointers, null until set and not
 * owned; there is no locking, so setting and reading belong on one thread.
 */
#include "core/utils/relay_connection.h"
#include "core/utils/round_clock.h"

namespace ORV::Project {
namespace {

const IRoundClock* g_roundClock = nullptr;
const Platform::Relay::IRelayClient* g_relayClient = nullptr;

}  // namespace

void SetRoundClock(const IRoundClock* clock) { g_roundClock = clock; }
const IRoundClock* GetRoundClock() { return g_roundClock; }
void SetRelayClient(const Platform::Relay::IRelayClient* client) { g_relayClient = client; }
const Platform::Relay::IRelayClient* GetRelayClient() { return g_relayClient; }

}  // namespace ORV::Project
