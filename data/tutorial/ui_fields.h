#pragma once
// Reading the UI framework's values that tutorial assets hold: screen types and button roles
// (a member name or a number), button selectors and integer cells.

#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "data/tutorial/tutorial_enums.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/reference_selector.h"

namespace ORV::Data::TutorialFields {

void ReadScreen(const nlohmann::json& fields, std::string_view name, Modules::UI::ScreenType& target);
// { "Type": "Common" | "Universal", "TextLink", "Screen", "Role", "WithId", "Id", "WithTag", "Tag" }.
void ReadButtonSelector(const nlohmann::json& fields, std::string_view name, Modules::UI::ButtonSelector& target);
// { "X", "Y" }.
void ReadCell(const nlohmann::json& fields, std::string_view name, Vector2Int& target);

}  // namespace ORV::Data::TutorialFields
