// A battle message from another player: the first byte picks the payload class, the rest goes
// through the real registry. Any bytes give a payload or a PayloadError; a decoded payload
// encodes, decodes and encodes again to the same bytes; its log text, its Check, a shared-state
// Fill from it and the squad grid of its squads never crash or allocate beyond the caps.

#include <any>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/payload_registration.h"
#include "platform/log/log.h"
#include "platform/relay/payload_registry.h"

namespace {

using namespace ORV::Battle;

class StillClock final : public Logic::IBattleClock {
public:
    std::int32_t Timestamp() const override { return 0; }
};

class NoIndicators final : public Grid::IBuffIndicatorPool {
public:
    Grid::IBuffIndicator* Take() override { return nullptr; }
    void Return(Grid::IBuffIndicator*) override {}
};

Logic::BattleRules Rules() {
    Logic::BattleRules rules;
    Logic::RoundRow row;
    row.FightTimer = 60;
    rules.LeagueRounds = {row};
    rules.FightModes = {{Logic::FightMode::Duel, 8, 6}};
    rules.MaxRoundsCount = 1;
    return rules;
}

struct Harness {
    Harness() : context(Rules(), clock), grid(context.FieldSize, {0, 0, 0}, 1, 1) {
        Platform::Log::SetSink(&silent);
        Logic::BattleFill fill;
        context.Fill(fill);
        slots = std::make_unique<Grid::SlotManager>(context, grid, indicators, nullptr,
                                                    [](std::int32_t) -> const ServerData::Cards* { return nullptr; });
        Payloads::RegisterBattlePayloads(serializer, registry);
        Payloads::AllPayloads::ForEach([&]<class T>() { codes.push_back(T::Code); });
        local.States.resize(2);
        local.States[0].PlayerId = 1;
        local.States[1].PlayerId = 2;
    }

    template <class T>
    void Use(const std::any& content) {
        const auto* held = std::any_cast<std::shared_ptr<T>>(&content);
        if (held == nullptr || !*held) return;
        T& payload = **held;
        // The relay path logs every received payload: its text must be writable for any bytes.
        (void)payload.ToString();
        payload.Check(limits);
        if constexpr (std::is_same_v<T, Payloads::ResetSharedStateData>) {
            local.Fill(payload.State);
            for (const auto& state : payload.State.States) slots->GetFieldInfo(state.SquadInfo);
        }
        if constexpr (std::is_same_v<T, Payloads::SquadUpdateData>) slots->GetFieldInfo(payload.Squad);
    }

    Platform::NullLogSink silent;
    StillClock clock;
    Logic::BattleContext context;
    Grid::NumericBattleground grid;
    NoIndicators indicators;
    std::unique_ptr<Grid::SlotManager> slots;
    Logic::PayloadLimits limits{context.Limits()};
    Platform::Relay::PayloadRegistry registry;
    Modules::Network::PayloadSerializer serializer;
    std::vector<std::uint8_t> codes;
    Payloads::SharedState local;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size == 0) return 0;
    std::vector<std::uint8_t> message{'c', harness.codes[data[0] % harness.codes.size()]};
    message.insert(message.end(), data + 1, data + size);
    std::any content;
    try {
        content = harness.registry.Decode(message);
    } catch (const Platform::Relay::PayloadError&) {
        return 0;
    }
    std::vector<std::uint8_t> first;
    harness.registry.Encode(content, first);
    std::vector<std::uint8_t> second;
    harness.registry.Encode(harness.registry.Decode(first), second);
    if (first != second) std::abort();
    Payloads::AllPayloads::ForEach([&]<class T>() { harness.Use<T>(content); });
    return 0;
}
