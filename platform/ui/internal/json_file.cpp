/*
 * Reads a JSON file into memory and turns its values into C++ types, throwing std::runtime_error
 * when the file or a value doesn't fit. An absent field gives a default, while one present with
 * the wrong type, null included, throws.
 */
#include "platform/ui/internal/json_file.h"

#include <cfloat>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/text/json_depth.h"

namespace Platform::UI::Internal {

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("can't be read");
    std::stringstream text;
    text << in.rdbuf();
    // Depth is checked on the raw text, before the parser builds anything from it.
    if (Text::JsonTooDeep(text.str())) throw std::runtime_error(Text::JsonTooDeepMessage());
    // With exceptions off, a syntax error comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) throw std::runtime_error("isn't valid JSON");
    return json;
}

float FloatValue(const nlohmann::json& value, std::string_view what) {
    if (!value.is_number()) throw std::runtime_error(std::string(what) + " is a number");
    const double number = value.get<double>();
    // Written as a negation so that NaN fails too; 1e39 fits a double but not a float.
    if (!(number >= -FLT_MAX && number <= FLT_MAX)) throw std::runtime_error(std::string(what) + " is out of range");
    return static_cast<float>(number);
}

std::string StringField(const nlohmann::json& object, std::string_view key, std::string fallback) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_string()) throw std::runtime_error("\"" + std::string(key) + "\" is a string");
    return found->get<std::string>();
}

int IntField(const nlohmann::json& object, std::string_view key) {
    auto found = object.find(key);
    if (found == object.end()) return 0;
    // 3.0 is refused, being stored as floating point. An unsigned value above the int64 range
    // turns negative in the conversion and is refused as well.
    if (!found->is_number_integer() || found->get<std::int64_t>() < 0 ||
        found->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        throw std::runtime_error("\"" + std::string(key) + "\" is a non-negative integer");
    }
    return static_cast<int>(found->get<std::int64_t>());
}

}  // namespace Platform::UI::Internal
