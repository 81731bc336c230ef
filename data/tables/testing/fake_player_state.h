/*
 * Answers the player queries from public members that the test fills, and logs writes instead of
 * applying them. Leagues are plain pointers that this class does not own, so the test must keep
 * them alive.
 */
#pragma once
// Test helper: a player whose amounts, leagues, cards and stored values a test sets directly.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/tables/player_state.h"

namespace ServerData::Testing {

class FakePlayerState final : public IPlayerState {
public:
    std::map<std::int32_t, std::int32_t> Money;
    const Leagues* Current = nullptr;
    const Leagues* Max = nullptr;
    std::set<std::int32_t> Cards;
    // The transparent comparator lets GetValue search with a string_view without building a string
    // first.
    std::map<std::string, std::string, std::less<>> Values;
    // Every SetValue in order.
    std::vector<std::pair<std::string, std::string>> Sent;

    std::int32_t MoneyAmount(std::int32_t code) const override {
        const auto found = Money.find(code);
        return found == Money.end() ? 0 : found->second;
    }
    const Leagues* CurrentLeague() const override { return Current; }
    const Leagues* MaxLeague() const override { return Max; }
    bool HasCard(std::int32_t cardId) const override { return Cards.contains(cardId); }
    std::optional<std::string> GetValue(std::string_view key) const override {
        const auto found = Values.find(key);
        if (found == Values.end()) return std::nullopt;
        return found->second;
    }
    // Values stays unchanged, so GetValue still returns the old value afterwards; the write shows
    // only in Sent.
    void SetValue(std::string_view key, std::string_view value) override {
        Sent.emplace_back(std::string(key), std::string(value));
    }
};

}  // namespace ServerData::Testing
