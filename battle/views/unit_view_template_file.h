#pragma once
// The JSON form of a unit view template (assets/README.md, "Unit view templates"): the file a
// card's `prefab` names, with the skeletons of its pictures and the animation names it plays.
// The simulation reads the card's animation lengths from it on every client, so a template is
// designer data from outside the process: it is size- and depth-checked before it is parsed,
// and a malformed one throws UnitViewTemplateError naming the field.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/unit_view.h"
#include "battle/views/unit_view_template.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Views {

class UnitViewTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A template file is a few hundred bytes; anything past this is not one.
inline constexpr std::size_t MaxUnitViewTemplateBytes = 64 * 1024;

// `base` gives the fields the file leaves out (curves, colours, sounds).
UnitViewTemplate ParseUnitViewTemplate(std::string_view text, const UnitViewTemplate& base = {});

// The templates of a pack's cards, by card id, read from `assets/<prefab>.json`.
class CardViewTemplates {
public:
    // Every card with a prefab; a missing or malformed file throws naming it.
    static CardViewTemplates Load(const std::filesystem::path& assets, const std::vector<const ServerData::Cards*>& cards,
                                  const UnitViewTemplate& base = {});

    // The card's template; none for a card without one.
    const UnitViewTemplate* Find(const ServerData::Cards& card) const;
    // Seconds of an animation of the card's front skeleton, as the simulation reads them: 0 for
    // a card without a template or a name its skeleton lacks.
    float Seconds(const ServerData::Cards& card, std::string_view animation) const;
    // Seconds as above, from a copy of the templates.
    Logic::UnitSkeleton Durations() const;
    // The card's attack clip as its view would play it: the template's, else the default.
    std::string AttackAnimation(const ServerData::Cards& card) const;
    // The same, from a copy of the templates, for the views of a client that draws nothing.
    Logic::UnitAttackAnimation AttackAnimations() const;
    std::size_t Count() const { return _byCard.size(); }

private:
    std::map<std::int32_t, std::shared_ptr<const UnitViewTemplate>> _byCard;
};

}  // namespace ORV::Battle::Views
