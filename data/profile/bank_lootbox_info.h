#pragma once
// A bank chest that the player bought and has not opened yet, from the server's chest object.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/date_time.h"

class Amf;

namespace ServerData {
class MobileBankItems;
}

namespace ORV::Data {

class BonusInfo;
class Storage;

class BankLootboxInfo {
public:
    enum class ChestType : std::int32_t { Common = 0, Choice = 1, Replace = 2, Fortune = 3 };
    static std::string_view ChestTypeName(ChestType type);

    std::int32_t Id = 0;
    ChestType Type = ChestType::Common;
    Platform::DateTime GenerationTime;
    // -1 where the chest type has no replacements.
    std::int32_t LeftReplaceAttempts = -1;
    const ServerData::MobileBankItems* BankItemStatic = nullptr;
    std::vector<std::shared_ptr<const BonusInfo>> Bonuses;
    bool IsPurchasedNow = false;

    // The store is optional: without one (or without the row) BankItemStatic stays empty.
    BankLootboxInfo(const Amf& chest, Storage* storage, bool isPurchasedNow);

    // "Chest info. Id {id}. Type {type}. " with the attempts left and the generation time when known.
    std::string ToString() const;
};

}  // namespace ORV::Data
