/*
 * Validates and parses the JSON text of a fight reply, and formats ratings and rewards as
 * printable lines. CheckReply insists on a fightResult event but returns nothing; ParseReply
 * builds the Amf without looking for that event, so a caller that needs one runs CheckReply on the
 * same text first. Both test the nesting depth before parsing and start their errors with the
 * option name.
 */
#include "tools/fight_reply/fight_reply.h"

#include <any>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/amf/json_utils.h"
#include "platform/text/json_depth.h"

namespace Tools::FightReply {

namespace {

using ORV::Battle::Logic::MoneyId;
using ORV::Battle::Logic::RewardInfo;
using ORV::Battle::Logic::RewardType;

const char* MoneyName(MoneyId id) {
    switch (id) {
        case MoneyId::Gems:
            return "Gems";
        case MoneyId::Gold:
            return "Gold";
        case MoneyId::Token:
            return "Token";
        default:
            return "None";
    }
}

// Zero counts as a gain: 15 gives "+15", 0 gives "+0", and -4 keeps the minus from to_string.
std::string Signed(std::int32_t value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

}  // namespace

void CheckReply(const std::string& option, const std::string& text) {
    // Before the parse: the parsed tree of a reply nested thousands deep is freed recursively.
    if (::Platform::Text::JsonTooDeep(text)) {
        throw std::invalid_argument(option + ": " + ::Platform::Text::JsonTooDeepMessage());
    }
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) throw std::invalid_argument(option + ": not JSON");
    const auto ev = root.is_object() ? root.find("ev") : root.end();
    if (root.is_object() && ev != root.end() && ev->is_array()) {
        for (const auto& event : *ev) {
            // The order matters: value() throws on a non-object, and [] on a const object requires
            // the key to exist. A missing "ec" becomes null, which matches nothing.
            if (event.is_object() && event.value("ec", nlohmann::json()) == "fightResult" && event.contains("data") &&
                event["data"].is_object()) {
                return;
            }
        }
    }
    throw std::invalid_argument(option + ": no {\"ec\": \"fightResult\", \"data\": {...}} event in its \"ev\" list");
}

Amf ParseReply(const std::string& option, const std::string& text) {
    if (::Platform::Text::JsonTooDeep(text)) {
        throw std::invalid_argument(option + ": " + ::Platform::Text::JsonTooDeepMessage());
    }
    const std::any tree = JsonUtils::Deserialize(text);
    if (!tree.has_value()) throw std::invalid_argument(option + ": not JSON");
    return Amf::Parse(tree);
}

// diff is printed as passed, not computed from before and after.
std::vector<std::string> RatingLines(std::int32_t before, std::int32_t after, std::int32_t diff,
                                     std::int32_t opponentBefore, std::int32_t opponentAfter) {
    return {"rating " + std::to_string(before) + " -> " + std::to_string(after) + " (" + Signed(diff) + ")",
            "opponent rating " + std::to_string(opponentBefore) + " -> " + std::to_string(opponentAfter)};
}

std::vector<std::string> RewardLines(const std::vector<RewardInfo>& rewards) {
    std::vector<std::string> lines;
    for (const RewardInfo& reward : rewards) {
        // Only Rating ignores MoneyInfo; any other type is named by its money id, "None" if
        // unlisted.
        lines.push_back(reward.Type == RewardType::Rating
                            ? "reward Rating " + Signed(reward.Count)
                            : std::string("reward ") + MoneyName(reward.MoneyInfo.Type) + " " + Signed(reward.Count));
    }
    return lines;
}

}  // namespace Tools::FightReply
