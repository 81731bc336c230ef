#pragma once
// Reads the reward log of a server reply or push ("bonusLog", "bonusLogs") into granted rewards:
// entries in the integer order of their keys, compensation entries attached to the card reward
// they stand in for. The log comes from the server, so any value gives a list, never a throw.

#include <memory>
#include <string_view>
#include <vector>

#include "data/tables/bonus_info.h"

class Amf;

namespace ORV::Data {

class ContentSource;

class BonusLogInfo {
public:
    // Empty when dataObj lacks the key; empty and the error "Wrong format, bonus isn't CMixArray"
    // when the value is no AMF array. Compensation for a card reward absent from the log is
    // dropped.
    static std::vector<std::shared_ptr<const BonusInfo>> TryGetBonusLogAsStorageBonuses(std::string_view dataKey,
                                                                                        const Amf& dataObj,
                                                                                        ContentSource* storage);
};

}  // namespace ORV::Data
