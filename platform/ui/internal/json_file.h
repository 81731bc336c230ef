#pragma once
// Small JSON helpers of the asset loaders (sprites, materials): a file read whole, and fields
// checked for their type. They throw std::runtime_error, which Resources logs.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Platform::UI::Internal {

nlohmann::json ReadJsonFile(const std::filesystem::path& file);
// Any JSON number that fits a float; `what` names the field in the error.
float FloatValue(const nlohmann::json& value, std::string_view what);
std::string StringField(const nlohmann::json& object, std::string_view key, std::string fallback);
// A non-negative integer field, 0 when absent.
int IntField(const nlohmann::json& object, std::string_view key);

}  // namespace Platform::UI::Internal
