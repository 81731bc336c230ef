#pragma once
// What the profile asks of the server without knowing the server connection (data/ never
// includes net/): store a key/value pair, and start a luck lootbox, whose reply carries the
// chests in progress. The server connection implements it (net/esrv/profile_requests_binder.h)
// and the profile is handed one; without one the requests go nowhere.

#include <cstdint>
#include <functional>
#include <string>

#include "core/amf/amf.h"

namespace ORV::Data {

class IProfileRequests {
public:
    virtual ~IProfileRequests() = default;
    virtual void SetValue(const std::string& key, const std::string& value) = 0;
    // `onChests` gets the reply's "data" "bankChests" (bank item id -> chest) once it arrives.
    virtual void InitLuckLootbox(std::int32_t bankItemId, std::function<void(const Amf& bankChests)> onChests) = 0;
};

}  // namespace ORV::Data
