#include "data/tables/money_type.h"

#include <algorithm>
#include <limits>

#include "data/content/content_row_impl.h"
#include "platform/log/log.h"

namespace ServerData {

RegenerationStep MoneyType::Regenerative::Advance(std::int32_t serverValue, Platform::DateTime start,
                                                  Platform::DateTime now, std::int32_t cap) const {
    if (serverValue >= cap) return {serverValue, {}, 0};
    const std::int64_t period = static_cast<std::int64_t>(SecondsToRegen) * Platform::TimeSpan::TicksPerSecond;
    const std::int64_t elapsed = std::max<std::int64_t>(0, (now - start).Ticks);
    const std::int64_t steps = elapsed / period;
    // Wide enough for any step count: a huge gap only ends at the cap.
    const std::int64_t grown = static_cast<std::int64_t>(serverValue) +
                               std::min<std::int64_t>(steps, std::numeric_limits<std::int32_t>::max()) * ValueRegen;
    const auto amount = static_cast<std::int32_t>(std::min<std::int64_t>(grown, cap));
    if (amount >= cap) return {amount, {}, 0};
    return {amount, start.AddTicks((steps + 1) * period), std::min(ValueRegen, cap - amount)};
}

std::string MoneyType::GetGlyphId() const { return "<sprite name=" + SpriteId + ">"; }

RegenerationStep MoneyType::Regenerate(std::int32_t serverValue, Platform::DateTime start, Platform::DateTime now,
                                       std::int32_t cap) const {
    const Regenerative* regen = BehaviourAsRegenerating();
    if (regen == nullptr) return {serverValue, {}, 0};
    if (!regen->CanRegenerate()) {
        Platform::Log::Warning("#logic# Money type " + std::to_string(Id) + " (" + Title +
                               ") does not regenerate: secondsToRegen " + std::to_string(regen->SecondsToRegen) +
                               ", valueRegen " + std::to_string(regen->ValueRegen));
        return {serverValue, {}, 0};
    }
    return regen->Advance(serverValue, start, now, cap);
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::MoneyType);
