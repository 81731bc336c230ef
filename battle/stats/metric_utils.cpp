/*
 * Forwards tutorial steps and process measurements to the current client's seams, testing each
 * function first because calling an empty std::function throws.
 */
#include "battle/stats/metric_utils.h"

#include <cmath>

#include "platform/context/client_context.h"

namespace ORV::Battle::Logic {

MetricSeams& MetricUtils::Seams() { return Platform::ClientContext::Current().Get<MetricSeams>(); }

void MetricUtils::SendMetric(const std::string& eventName) {
    const MetricSeams& seams = Seams();
    if (seams.LogAppEvent) seams.LogAppEvent(eventName);
    if (seams.SendTutorialStep) seams.SendTutorialStep(eventName);
}

void MetricUtils::SendProcessMetric(const ORV::Project::ProcessInfo& info) {
    const MetricSeams& seams = Seams();
    if (!seams.AddMetric) return;
    const auto kind = static_cast<std::int32_t>(info.Process);
    // Widened to double before scaling, then rounded to the nearest: 1.2346 s becomes 1235 ms.
    const auto ms = static_cast<std::int64_t>(std::llround(static_cast<double>(info.RealtimeDuration()) * 1000.0));
    seams.AddMetric("orv_process_duration", ms, info.Number, kind);
    // The offset separates the two metrics of one process: kind 3 reports its duration under 3 and
    // its missed frames under 1003.
    seams.AddMetric("orv_process_missed_frames", info.MissedFrames(), info.Number, kind + 1000);
}

}  // namespace ORV::Battle::Logic
