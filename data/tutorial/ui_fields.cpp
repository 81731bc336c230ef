/*
 * Each reader looks its key up in a JSON object and, when Find gives null, returns with the
 * caller's value untouched, so defaults set beforehand survive. Screens and roles share one
 * template that takes a number or a member name, while a selector or a cell must be a JSON object.
 * A value of the wrong shape throws.
 */
#include "data/tutorial/ui_fields.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "core/facts/fact_fields.h"
#include "data/facts/fact_json.h"

namespace ORV::Data::TutorialFields {
namespace {

// An integer is cast as it is, with no name lookup. Anything else must be a string, or nlohmann's
// get throws.
template <class E>
void ReadNamed(const nlohmann::json& fields, std::string_view name, E& target) {
    const auto* value = FactJson::Find(fields, name);
    if (value == nullptr) return;
    if (value->is_number_integer()) {
        target = static_cast<E>(value->get<std::int32_t>());
        return;
    }
    const auto text = value->get<std::string>();
    auto member = Modules::UI::EnumFromName<E>(text);
    if (!member) throw std::runtime_error(std::string(name) + ": no member named '" + text + "'");
    target = *member;
}

}  // namespace

void ReadScreen(const nlohmann::json& fields, std::string_view name, Modules::UI::ScreenType& target) {
    ReadNamed(fields, name, target);
}

void ReadButtonSelector(const nlohmann::json& fields, std::string_view name, Modules::UI::ButtonSelector& target) {
    const auto* value = FactJson::Find(fields, name);
    if (value == nullptr) return;
    if (!value->is_object()) throw std::runtime_error(std::string(name) + ": expected a button selector object");
    // Filled apart from target, so an exception halfway leaves the caller's selector whole and
    // none of its old contents mix with the new.
    Modules::UI::ButtonSelector read;
    static constexpr EnumName LinkTypeNames[] = {{"Common", 0}, {"Universal", 1}};
    FactJson::ReadEnum(*value, "Type", read.Type, LinkTypeNames);
    Facts::ReadField(*value, "TextLink", read.TextLink);
    ReadNamed(*value, "Screen", read.Screen);
    ReadNamed(*value, "Role", read.Role);
    Facts::ReadField(*value, "WithId", read.WithId);
    Facts::ReadField(*value, "Id", read.Id);
    Facts::ReadField(*value, "WithTag", read.WithTag);
    Facts::ReadField(*value, "Tag", read.Tag);
    target = std::move(read);
}

// Unlike the selector, the cell is written in place, X before Y.
void ReadCell(const nlohmann::json& fields, std::string_view name, Vector2Int& target) {
    const auto* value = FactJson::Find(fields, name);
    if (value == nullptr) return;
    if (!value->is_object()) throw std::runtime_error(std::string(name) + ": expected { \"X\", \"Y\" }");
    Facts::ReadField(*value, "X", target.X);
    Facts::ReadField(*value, "Y", target.Y);
}

}  // namespace ORV::Data::TutorialFields
