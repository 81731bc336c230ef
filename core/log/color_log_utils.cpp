#include "core/log/color_log_utils.h"

#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "platform/random/random.h"

namespace ORV::Project {

const std::vector<std::string> ColorLogUtils::Colors = {"lime", "red", "green", "cyan"};

std::string_view ColorLogUtils::RandomColor() {
    return Colors[static_cast<std::size_t>(Platform::Random::Random::Range(0, static_cast<int>(Colors.size())))];
}

std::string Internal::FrameText() { return std::to_string(Platform::Engine::Time::FrameCount()); }

void Internal::WriteInfo(std::string_view line) { Platform::Log::Info(line); }

void ColorLogUtils::WriteError(std::string_view line) { Platform::Log::Error(line); }

}  // namespace ORV::Project
