/*
 * Turns JSON text into a clip and registers a loader that reads a whole file and hands it to the
 * same parser. A missing field and a null one are treated alike and keep the default, while a
 * field of the wrong type is refused with an exception. Fields other than the two it looks up are
 * ignored.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"
#include "platform/text/json_depth.h"

namespace Platform::Audio {

std::shared_ptr<AudioClip> AudioClip::Parse(std::string_view text, std::string fallbackName) {
    // Depth is judged on the raw text, before the parser builds nested values from it.
    if (Text::JsonTooDeep(text)) throw std::runtime_error(Text::JsonTooDeepMessage());
    // With exceptions turned off, bad syntax yields a discarded value, which the is_object() test
    // below refuses along with arrays and plain numbers.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) throw std::runtime_error("an audio clip file holds an object");
    auto clip = std::make_shared<AudioClip>();
    clip->Name = std::move(fallbackName);
    if (auto name = json.find("Name"); name != json.end() && !name->is_null()) {
        if (!name->is_string()) throw std::runtime_error("audio clip: \"Name\" is a text");
        clip->Name = name->get<std::string>();
    }
    if (auto length = json.find("Length"); length != json.end() && !length->is_null()) {
        if (!length->is_number()) throw std::runtime_error("audio clip: \"Length\" is a number");
        const double seconds = length->get<double>();
        // Tested as a double, before narrowing: 1e300 is finite here but lies outside the range of
        // a float.
        if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 1e7) {
            throw std::runtime_error("audio clip: \"Length\" is seconds from 0");
        }
        clip->Length = static_cast<float>(seconds);
    }
    return clip;
}

void AudioClip::RegisterLoader(Engine::Resources& resources) {
    resources.RegisterLoader<AudioClip>({".json"}, [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("can't read " + file.string());
        std::ostringstream text;
        text << in.rdbuf();
        return Parse(text.str(), file.stem().string());
    });
}

}  // namespace Platform::Audio
