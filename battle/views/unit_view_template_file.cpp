/*
 * Turns per-prefab JSON files into unit looks laid over a caller's base look, and answers
 * questions about them by card id. Load parses one file per distinct prefab, and cards with the
 * same prefab share the resulting look. A file that can't be read or breaks the format stops the
 * whole load with a UnitViewTemplateError, so no partly filled table comes back. Durations and
 * AttackAnimations wrap the lookups as callables for the simulation.
 */
#include "battle/views/unit_view_template_file.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "data/tables/cards.h"
#include "platform/animation/animation_assets.h"
#include "platform/text/json_depth.h"

namespace ORV::Battle::Views {
namespace {

using nlohmann::json;

// Being noreturn lets Skeleton end on a failing catch without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw UnitViewTemplateError(where + ": " + message);
}

std::string Text(const json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "expected a string");
    return value.get<std::string>();
}

// Parser errors are rethrown as UnitViewTemplateError with the field's path, so Load has one type
// to catch.
UnitViewTemplate::Skeleton Skeleton(const json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "expected an object");
    try {
        return Platform::Animation::ParseSkeletonData(value);
    } catch (const Platform::Animation::AnimationAssetError& error) {
        Fail(where, error.what());
    }
}

}  // namespace

// Fields that are absent or null keep the base's value, while an unknown key is an error, so a
// misspelt name can't pass unnoticed.
UnitViewTemplate ParseUnitViewTemplate(std::string_view text, const UnitViewTemplate& base) {
    if (text.size() > MaxUnitViewTemplateBytes) {
        Fail("$", "larger than " + std::to_string(MaxUnitViewTemplateBytes) + " bytes");
    }
    // Nesting is measured on the raw text, before the parser builds a tree from it.
    if (Platform::Text::JsonTooDeep(text)) Fail("$", Platform::Text::JsonTooDeepMessage());
    // With exceptions turned off, bad syntax gives a discarded value, which the next check reports
    // like the other failures.
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) Fail("$", "not valid JSON");
    if (!parsed.is_object()) Fail("$", "expected an object");
    UnitViewTemplate look = base;
    bool back = false;
    for (const auto& [key, value] : parsed.items()) {
        const std::string at = "$." + key;
        if (value.is_null()) continue;
        if (key == "frontSkeleton") {
            look.FrontSkeleton = Skeleton(value, at);
        } else if (key == "backSkeleton") {
            look.BackSkeleton = Skeleton(value, at);
            back = true;
        } else if (key == "attackAnimation") {
            look.AttackAnimationName = Text(value, at);
        } else if (key == "walkAnimation") {
            look.WalkAnimationName = Text(value, at);
        } else if (key == "idleAnimation") {
            look.IdleAnimationName = Text(value, at);
        } else {
            Fail(at, "unknown field");
        }
    }
    // The front may come from the base, so this fails only when neither supplies one.
    if (!look.FrontSkeleton) Fail("$.frontSkeleton", "missing");
    // A file without its own back shows its front on both sides, even if the base has a back;
    // otherwise a new front could be paired with another unit's back.
    if (!back) look.BackSkeleton = look.FrontSkeleton;
    return look;
}

CardViewTemplates CardViewTemplates::Load(const std::filesystem::path& assets,
                                          const std::vector<const ServerData::Cards*>& cards,
                                          const UnitViewTemplate& base) {
    CardViewTemplates templates;
    std::map<std::string, std::shared_ptr<const UnitViewTemplate>> byPrefab;
    for (const ServerData::Cards* card : cards) {
        // A skipped card gets no entry: Find gives null, Seconds 0 and AttackAnimation the default
        // name.
        if (card == nullptr || card->Prefab.empty()) continue;
        auto& look = byPrefab[card->Prefab];
        if (!look) {
            // A resource path stays under the folder.
            const std::filesystem::path relative(card->Prefab);
            // Joining an absolute path would discard the assets folder. Two dots in a row are
            // refused anywhere, even inside a name such as "a..b".
            if (relative.is_absolute() || card->Prefab.find("..") != std::string::npos) {
                throw UnitViewTemplateError("card " + std::to_string(card->Id) + ": prefab " + card->Prefab +
                                            " leaves the assets folder");
            }
            // The suffix is appended, not swapped in, so "units/orc.v2" reads units/orc.v2.json.
            const auto file = assets / (card->Prefab + ".json");
            std::error_code error;
            const auto size = std::filesystem::file_size(file, error);
            if (error) throw UnitViewTemplateError(file.string() + ": can't read the unit view template");
            if (size > MaxUnitViewTemplateBytes) {
                throw UnitViewTemplateError(file.string() + ": larger than " + std::to_string(MaxUnitViewTemplateBytes) +
                                            " bytes");
            }
            std::ifstream stream(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            try {
                look = std::make_shared<const UnitViewTemplate>(ParseUnitViewTemplate(text, base));
            } catch (const UnitViewTemplateError& fault) {
                throw UnitViewTemplateError(file.string() + ": " + fault.what());
            }
        }
        templates._byCard[card->Id] = look;
    }
    return templates;
}

// The table keeps ownership; the pointer lasts while this table or a copy of it holds the look.
const UnitViewTemplate* CardViewTemplates::Find(const ServerData::Cards& card) const {
    const auto it = _byCard.find(card.Id);
    return it != _byCard.end() ? it->second.get() : nullptr;
}

// Reads the front skeleton only, so the length doesn't depend on which picture shows; an unknown
// clip gives 0.
float CardViewTemplates::Seconds(const ServerData::Cards& card, std::string_view animation) const {
    const UnitViewTemplate* look = Find(card);
    if (look == nullptr || !look->FrontSkeleton) return 0.0f;
    const auto* info = look->FrontSkeleton->FindAnimation(animation);
    return info != nullptr ? info->Duration : 0.0f;
}

// The callable owns a snapshot of the table, so it may outlive this object, and copying the
// callable shares that snapshot.
Logic::UnitSkeleton CardViewTemplates::Durations() const {
    return [copy = std::make_shared<const CardViewTemplates>(*this)](const ServerData::Cards& card,
                                                                     std::string_view animation) {
        return copy->Seconds(card, animation);
    };
}

std::string CardViewTemplates::AttackAnimation(const ServerData::Cards& card) const {
    const UnitViewTemplate* look = Find(card);
    return look != nullptr ? look->AttackAnimationName : std::string(Logic::DefaultAttackAnimation);
}

Logic::UnitAttackAnimation CardViewTemplates::AttackAnimations() const {
    return [copy = std::make_shared<const CardViewTemplates>(*this)](const ServerData::Cards& card) {
        return copy->AttackAnimation(card);
    };
}

}  // namespace ORV::Battle::Views
