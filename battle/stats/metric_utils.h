#pragma once
// Analytics calls of the battle and the profiler. The battle knows neither the event server nor
// the publisher's SDK: the shell binds the seams below (per client) to the social glue's app-event
// log, the tutorial-step command and the publisher's metric call. An unbound seam drops the call.

#include <cstdint>
#include <functional>
#include <string>

#include "core/env/process_info.h"

namespace ORV::Battle::Logic {

struct MetricSeams {
    std::function<void(const std::string& eventName)> LogAppEvent;
    std::function<void(const std::string& eventName)> SendTutorialStep;
    std::function<void(const std::string& code, std::int64_t value, std::int32_t level, std::int32_t objectId)> AddMetric;
};

class MetricUtils {
public:
    MetricUtils() = delete;

    // This client's seams.
    static MetricSeams& Seams();

    // A tutorial step: the app event and the step command, both named eventName.
    static void SendMetric(const std::string& eventName);
    // The duration (ms, rounded) and missed frames of a measured process; the missed-frames
    // metric names the process kind + 1000.
    static void SendProcessMetric(const ORV::Project::ProcessInfo& info);
};

}  // namespace ORV::Battle::Logic
