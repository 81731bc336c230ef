#pragma once
// The store's own notice of a paid purchase to the game server, for the store bank stand-in of a
// run against the local game server: POST <auth host>/_peer/store with {"sku", "payload"}. The
// server confirms the payment with its push; nothing here reaches the game.

#include <string>

namespace Tools::Client {

// Blocks up to 2 seconds; a failure is logged.
void PostStoreNotice(const std::string& authHost, const std::string& caFile, const std::string& sku, const std::string& payload);

}  // namespace Tools::Client
