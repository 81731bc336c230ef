/*
 * Turns a server reward log into a list of granted rewards ordered by numeric key. Entries naming
 * a compensated card are set aside in groups by card id, and only after all entries are read does
 * each group join the first reward for that card. The second pass is needed because a compensation
 * may come before its card reward.
 */
#include "data/tables/bonus_log_info.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "core/amf/amf.h"
#include "platform/log/log.h"

namespace ORV::Data {

namespace {

// The key read as a 32-bit integer; 0 for anything else.
std::int32_t KeyOrder(std::string_view key) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole key must parse: "12" gives 12, while "12a", an empty key or an overflowing number
    // gives 0.
    return error == std::errc() && end == key.data() + key.size() ? value : 0;
}

struct CompensationGroup {
    std::int32_t CardId = 0;
    std::vector<std::shared_ptr<const BonusInfo>> Entries;
};

}  // namespace

std::vector<std::shared_ptr<const BonusInfo>> BonusLogInfo::TryGetBonusLogAsStorageBonuses(std::string_view dataKey,
                                                                                           const Amf& dataObj,
                                                                                           ContentSource* storage) {
    std::vector<std::shared_ptr<const BonusInfo>> result;
    if (!dataObj.IsArray() || !dataObj.ContainsKey(dataKey)) return result;
    const Amf log = dataObj[dataKey];
    if (!log.IsArray()) {
        Platform::Log::Error("Wrong format, bonus isn't CMixArray");
        return result;
    }

    std::vector<std::pair<std::int32_t, const Amf*>> entries;
    // The stored pointers refer to the values in log, so log has to outlive entries.
    for (const auto& [key, value] : log.Content()) entries.emplace_back(KeyOrder(key), &value);
    // Numeric order puts "10" after "9", which text order would not. Stability keeps keys of equal
    // order, such as several non-numeric ones, in the log's own sequence.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<std::shared_ptr<BonusInfo>> rewards;
    std::vector<CompensationGroup> groups;
    for (const auto& [order, entry] : entries) {
        auto info = std::make_shared<BonusInfo>(storage, *entry);
        const std::int32_t cardId = entry->Get("compensationCardId", std::int32_t{0});
        if (cardId <= 0) {
            rewards.push_back(std::move(info));
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.CardId == cardId; });
        // The insertion may reallocate, so the iterator it returns replaces the old one.
        if (group == groups.end()) group = groups.insert(groups.end(), CompensationGroup{cardId, {}});
        group->Entries.push_back(std::move(info));
    }
    for (CompensationGroup& group : groups) {
        auto owner = std::find_if(rewards.begin(), rewards.end(), [&](const auto& reward) {
            const auto* card = reward->BonusProto->DataAsCard();
            return card != nullptr && card->_CardId.Id == group.CardId;
        });
        // A group with no matching card reward does not appear in the result.
        if (owner == rewards.end()) continue;
        for (auto& entry : group.Entries) (*owner)->AddCompensation(std::move(entry));
    }
    result.assign(rewards.begin(), rewards.end());
    return result;
}

}  // namespace ORV::Data
