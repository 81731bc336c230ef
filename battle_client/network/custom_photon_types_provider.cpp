/*
 * Wires one relay client to the battle payload classes through the current client context's
 * serializer, and turns a refused registration into an error line plus false.
 */
#include "battle_client/network/custom_photon_types_provider.h"

#include "battle/payloads/payload_registration.h"
#include "battle_client/network/network_event.h"
#include "core/battle_net/payload_serializer.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "platform/relay/relay_client.h"

namespace ORV::Battle::Controllers {

bool CustomPhotonTypesProvider::Register(Platform::Relay::IRelayClient& client) {
    // The serializer comes from whichever context is current, so make the client's own context
    // current before calling.
    auto& serializer = Platform::ClientContext::Current().Get<Modules::Network::PayloadSerializer>();
    const bool all = Payloads::RegisterBattlePayloads(serializer, client);
    if (!all) Platform::Log::Error("#photon# battle payloads registered twice with one relay client");
    return all;
}

}  // namespace ORV::Battle::Controllers
