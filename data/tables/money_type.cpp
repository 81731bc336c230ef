/*
 * Computes how a currency's amount grows over time and builds its rich-text glyph. Regenerate
 * picks the behaviour and turns away static currencies and unusable settings, so Advance can
 * divide by the period without a check. Advance keeps no state: it works out the result from the
 * server's amount and the start time on each call.
 */
#include "data/tables/money_type.h"

#include <algorithm>
#include <limits>

#include "data/content/content_row_impl.h"
#include "platform/log/log.h"

namespace ServerData {

RegenerationStep MoneyType::Regenerative::Advance(const RegenerationState& state, Platform::DateTime now,
                                                  std::int32_t cap) const {
    if (state.Amount >= cap) return {state.Amount, {}, 0};
    // The casts keep the fraction: 2 pending with ValueRegen 5 gives 0.4, where integer division
    // would give 0.
    const float share =
        state.PendingValue > 0 ? static_cast<float>(state.PendingValue) / static_cast<float>(ValueRegen) : 1.0f;
    const std::int64_t period = static_cast<std::int64_t>(SecondsToRegen) * Platform::TimeSpan::TicksPerSecond;
    const std::int64_t elapsed = (now - state.Start).Ticks;
    // The periods begun strictly before now, in closed form: a start long ago costs nothing.
    const std::int64_t begun = elapsed > 0 ? (elapsed - 1) / period + 1 : 0;
    // With a period of 10 seconds and 25 elapsed, 3 periods have begun and 2 are whole; at exactly
    // 20 seconds only 1 is.
    const std::int64_t whole = std::max<std::int64_t>(0, begun - 1);
    // Wide enough for any step count: a huge gap only ends at the cap.
    const std::int64_t grown = static_cast<std::int64_t>(state.ServerValue) +
                               std::min<std::int64_t>(whole, std::numeric_limits<std::int32_t>::max()) * ValueRegen;
    const auto amount = static_cast<std::int32_t>(std::min<std::int64_t>(grown, cap));
    if (amount >= cap) return {amount, {}, 0};
    const Platform::DateTime running = state.Start.AddTicks(whole * period);
    // The last step is cut to fit: at 98 of 100 with ValueRegen 5 it adds 2.
    return {amount, running.AddSeconds(share * static_cast<float>(SecondsToRegen)), std::min(ValueRegen, cap - amount)};
}

std::string MoneyType::GetGlyphId() const { return "<sprite name=" + SpriteId + ">"; }

RegenerationStep MoneyType::Regenerate(const RegenerationState& state, Platform::DateTime now, std::int32_t cap) const {
    const Regenerative* regen = BehaviourAsRegenerating();
    if (regen == nullptr) return {state.Amount, {}, 0};
    if (!regen->CanRegenerate()) {
        Platform::Log::Warning("#logic# Money type " + std::to_string(Id) + " (" + Title +
                               ") does not regenerate: secondsToRegen " + std::to_string(regen->SecondsToRegen) +
                               ", valueRegen " + std::to_string(regen->ValueRegen));
        return {state.Amount, {}, 0};
    }
    return regen->Advance(state, now, cap);
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::MoneyType);
