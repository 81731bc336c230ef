#pragma once
// What the round popup is opened with: a new round, a won or lost round, or the preparation.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/promise/promise.h"

namespace ORV::Battle::Views::Screens {

struct RoundWindowContext {
    enum class ModeE : std::int32_t { NewRound = 0, Victory = 1, Defeat = 2, Prepare = 3 };

    ModeE Mode = ModeE::NewRound;
    // 1-based.
    std::int32_t RoundNum = 1;
    // In a defeat, the index of the heart being lost; the hearts before it stay.
    std::int32_t Hearts = 0;
    // Seconds; without ReadyToClosing and above 0, the popup fades before its opener closes it.
    float Lifetime = 0.0F;
    std::string PlayerNick;
    std::string OpponentNick;
    // When it resolves the popup fades and closes itself.
    std::optional<Platform::Promises::Promise<>> ReadyToClosing;

    static RoundWindowContext NewRound(std::int32_t roundNumber, float lifetime) {
        RoundWindowContext context;
        context.Mode = ModeE::NewRound;
        context.RoundNum = roundNumber;
        context.Lifetime = lifetime;
        return context;
    }
    static RoundWindowContext Victory(std::int32_t roundNumber, Platform::Promises::Promise<> readyToClosing) {
        RoundWindowContext context;
        context.Mode = ModeE::Victory;
        context.RoundNum = roundNumber;
        context.ReadyToClosing = std::move(readyToClosing);
        return context;
    }
    static RoundWindowContext Defeat(std::int32_t roundNumber, std::int32_t hearts,
                                     Platform::Promises::Promise<> readyToClosing) {
        RoundWindowContext context;
        context.Mode = ModeE::Defeat;
        context.RoundNum = roundNumber;
        context.Hearts = hearts;
        context.ReadyToClosing = std::move(readyToClosing);
        return context;
    }
};

}  // namespace ORV::Battle::Views::Screens
