#pragma once
// A currency of the game ("moneyTypes"): its pictures and glyph, and how it behaves: a static
// currency only names its capping skill; a regenerating one grows by a step every few seconds up
// to the cap. The profile synchronisation and the notification scheduler compute the growth with
// Regenerate.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/content/content_enum.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/skills.h"
#include "platform/time/date_time.h"

namespace ServerData {

// One regeneration step as the profile applies it: the amount now, and when the next step adds
// how much. No step is pending (NextAppendValue 0, NextAppendTime the minimum time) at or above
// the cap and for a currency that does not regenerate.
struct RegenerationStep {
    std::int32_t Amount = 0;
    Platform::DateTime NextAppendTime;
    std::int32_t NextAppendValue = 0;
};

// What a regeneration step starts from: the amount the profile shows, the server's amount at the
// regeneration start, that start, and the amount of the step pending so far (0: none).
struct RegenerationState {
    std::int32_t Amount = 0;
    std::int32_t ServerValue = 0;
    Platform::DateTime Start;
    std::int32_t PendingValue = 0;
};

class MoneyType final : public ORV::Data::ContentRow<MoneyType> {
public:
    class Statical final : public ORV::Data::ContentRow<Statical> {
    public:
        static constexpr std::string_view Name = "Statical";
        ORV::Data::CodeRef<Skill, &Skill::Code> _CapSkill;
        const Skill* CapSkill() const { return _CapSkill.Get(*this); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(CodeRefTo("_CapSkill", "CapSkill", "capSkill", &Statical::_CapSkill));
        }
    };
    class Regenerative final : public ORV::Data::ContentRow<Regenerative> {
    public:
        static constexpr std::string_view Name = "Regenerative";
        ORV::Data::CodeRef<Skill, &Skill::Code> _CapSkill;
        std::int32_t SecondsToRegen = 0;
        std::int32_t ValueRegen = 0;
        const Skill* CapSkill() const { return _CapSkill.Get(*this); }

        bool CanRegenerate() const { return SecondsToRegen > 0 && ValueRegen > 0; }
        // An amount at or above the cap stays, with nothing pending. Otherwise the periods that
        // began before now are counted from the start (a period beginning exactly now is not
        // yet one), and every one but the running one adds ValueRegen to the server's amount,
        // never past the cap. The next step falls a fraction of a period after the running
        // one's start: the pending step's share of ValueRegen, or a whole period with none
        // pending. Expects CanRegenerate().
        RegenerationStep Advance(const RegenerationState& state, Platform::DateTime now, std::int32_t cap) const;

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(CodeRefTo("_CapSkill", "CapSkill", "capSkill", &Regenerative::_CapSkill),
                              Int("SecondsToRegen", "secondsToRegen", &Regenerative::SecondsToRegen),
                              Int("ValueRegen", "valueRegen", &Regenerative::ValueRegen));
        }
    };

#define CB_MONEY_BEHAVIOURS(X) X(Static, 0) X(Regenerating, 1)
    CB_CONTENT_ENUM(BehavioursE, CB_MONEY_BEHAVIOURS);
#undef CB_MONEY_BEHAVIOURS

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::MoneyTypes;
    static constexpr bool Comparable = true;
    static constexpr std::string_view Name = "MoneyType";
    // The code the profile keeps one amount under; MoneyId names codes 1 to 3.
    std::int32_t Code = 0;
    std::string Image;
    std::string IconPile;
    std::string Description;
    ORV::Data::ContentUnion<BehavioursE, Statical, Regenerative> Behaviour;
    // The currency's inline sprite in rich text.
    std::string SpriteId;

    BehavioursE BehavioursType() const { return Behaviour.TagType(); }
    const std::string& BehavioursChoice() const { return Behaviour.Choice(); }
    bool BehaviourIsStatic() const { return Behaviour.Is(BehavioursE::Static); }
    bool BehaviourIsRegenerating() const { return Behaviour.Is(BehavioursE::Regenerating); }
    const Statical* BehaviourAsStatic() const { return Behaviour.As<BehavioursE::Static>(); }
    const Regenerative* BehaviourAsRegenerating() const { return Behaviour.As<BehavioursE::Regenerating>(); }

    // "<sprite name={SpriteId}>".
    std::string GetGlyphId() const;

    // The regeneration of this currency for the profile (see Regenerative::Advance). A currency
    // that does not regenerate keeps its amount with no step pending; one whose step or
    // period is 0 or below does the same and warns, naming the row.
    RegenerationStep Regenerate(const RegenerationState& state, Platform::DateTime now, std::int32_t cap) const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &MoneyType::Id),
                          Int("Code", "code", &MoneyType::Code),
                          Text("Title", "title", &MoneyType::Title),
                          Text("Image", "image", &MoneyType::Image),
                          Text("IconPile", "iconPile", &MoneyType::IconPile),
                          Text("Description", "description", &MoneyType::Description),
                          Union("Behaviour", "behaviour", &MoneyType::Behaviour, {"static", "regenerating"}),
                          Text("SpriteId", "spriteId", &MoneyType::SpriteId));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::MoneyType);
