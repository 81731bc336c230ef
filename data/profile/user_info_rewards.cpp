// The profile's currencies at work: prices checked, rewards applied on the client and the
// regeneration of currencies that grow over time.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus.h"
#include "data/tables/bonus_info.h"
#include "data/tables/money.h"
#include "data/tables/money_type.h"
#include "platform/log/log.h"

namespace ORV::Data {

namespace {

using Func = ServerData::Bonus::BonusSkill::BonusSkillChangeFunctionE;

// Works out a skill's new value from its current one and hands it back without storing anything,
// so the caller decides whether to write. No value means "leave the skill alone": silently for
// None, with an error logged for a function the switch does not know.
std::optional<std::int32_t> ChangedSkill(Func func, std::int32_t current, std::int32_t value) {
    switch (func) {
    case Func::None: return std::nullopt;
    case Func::add: {
        // The sum is taken in 64 bits so that it cannot overflow before the clamp. A skill at
        // 2147483000 given 1000 more reaches 2147484000 here and is stored as 2147483647.
        const std::int64_t sum = std::int64_t{current} + value;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }
    case Func::set: return value;
    // With min the bonus value acts as a ceiling: a skill at 7 with a value of 5 drops to 5, while
    // one at 3 stays at 3. With max it acts as a floor.
    case Func::min: return std::min(current, value);
    case Func::max: return std::max(current, value);
    default: break;
    }
    Platform::Log::Error("Unknown func " + EnumNameOf(static_cast<std::int32_t>(func),
                                                     ServerData::Bonus::BonusSkill::BonusSkillChangeFunctionENames));
    return std::nullopt;
}

// The step of a regenerating currency at now; none for one that does not regenerate. Without a
// value of the cap skill the cap is 0: a missing cap must not let the currency grow without end.
template <class SkillMap>
std::optional<ServerData::RegenerationStep> StepAt(const MoneyRegenerationInfo& info, std::int32_t amount,
                                                   const SkillMap& skills, Platform::DateTime now) {
    const ServerData::MoneyType* type = info.MoneyType;
    if (type == nullptr || !type->BehaviourIsRegenerating()) return std::nullopt;
    std::int32_t cap = 0;
    if (const ServerData::Skill* capSkill = type->BehaviourAsRegenerating()->CapSkill()) {
        if (const auto skill = skills.find(capSkill->Code); skill != skills.end()) cap = skill->second->Value();
    }
    // The amount comes from the caller, not from info, because Tick passes one it has just raised.
    // The other three numbers are the schedule kept in the regeneration record.
    return type->Regenerate({amount, info.ServerValue, info.StartTime.Value(), info.NextAppendValue.Value()}, now, cap);
}

// Stores only the schedule half of a step. The step's Amount belongs to the Money entry, so both
// callers write that themselves.
void SetNextStep(MoneyRegenerationInfo& info, const ServerData::RegenerationStep& step) {
    info.NextAppendTime.SetValue(step.NextAppendTime);
    info.NextAppendValue.SetValue(step.NextAppendValue);
}

}  // namespace

bool UserInfo::IsMoneyEnough(const ServerData::Money& price) const {
    // A price whose row is missing counts as unaffordable, not as free. A currency the player has
    // no entry for also fails, even at a price of 0, while a balance of 100 does cover a price of
    // 100.
    if (price.Data == nullptr) return false;
    const auto it = Money.find(price.Data->_MoneyType.Code);
    return it != Money.end() && it->second->Value() >= price.Data->Money;
}

void UserInfo::GiveBonus(const ServerData::Bonus& bonus) {
    // Only a held record counts: an element whose tag was unknown has none.
    const auto kind = bonus.Data.HeldKind();
    if (!kind) {
        Platform::Log::Error("Unknown bonus type");
        return;
    }
    switch (*kind) {
    case ServerData::Bonus::BonusElementsE::Money:
        if (const auto* money = bonus.DataAsMoney())
            AddMoney(MoneyCount(money->_MoneyType.Code, money->MoneyType(), money->Money));
        return;
    case ServerData::Bonus::BonusElementsE::Card:
        if (const auto* card = bonus.DataAsCard()) {
            const ServerData::Cards* row = card->CardId();
            // The row or its rarity may be missing. The card is still added under the id from the
            // bonus, with start level 0.
            const ServerData::CardRarity* rarity = row == nullptr ? nullptr : row->Rarity();
            auto info = std::make_shared<CardInfo>(row, card->_CardId.Id, rarity == nullptr ? 0 : rarity->StartLevel);
            info->Count = card->RealCount();
            AddCard(std::move(info));
        }
        return;
    case ServerData::Bonus::BonusElementsE::Skill:
        if (const auto* skill = bonus.DataAsSkill()) {
            const std::string& code = skill->_Skill.Code;
            auto& value = GetSkill(code);
            // Without a changed value SetValue is not called at all, so the property keeps what it
            // had.
            if (const auto changed = ChangedSkill(skill->Func, value.Value(), skill->Value)) value.SetValue(*changed);
        }
        return;
    case ServerData::Bonus::BonusElementsE::Bonus:
    case ServerData::Bonus::BonusElementsE::Lootbox:
    case ServerData::Bonus::BonusElementsE::BattlePassPoints:
        // The server's push brings the outcome.
        return;
    default: break;
    }
    Platform::Log::Error("Unknown bonus type");
}

void UserInfo::GiveBonusInfo(const BonusInfo& bonusInfo) {
    // The main bonus and its compensation are both applied, in that order. Compensation elements
    // go straight to GiveBonus, so a compensation nested inside one of them is not followed.
    if (bonusInfo.BonusProto != nullptr) GiveBonus(*bonusInfo.BonusProto);
    if (const auto& compensation = bonusInfo.CompensationCollection()) {
        for (const auto& element : *compensation)
            if (element != nullptr && element->BonusProto != nullptr) GiveBonus(*element->BonusProto);
    }
}

void UserInfo::GiveBonusInfoList(const std::vector<std::shared_ptr<const BonusInfo>>& list) {
    for (const auto& bonusInfo : list)
        if (bonusInfo != nullptr) GiveBonusInfo(*bonusInfo);
}

// Recomputes one currency at once, whether or not its next step is due, which Tick does wait for.
// Nothing changes unless the player has both a balance and a regeneration record for the code.
void UserInfo::UpdateMoneyRegeneration(std::int32_t code, Platform::DateTime now) {
    const auto regen = MoneyRegeneration.find(code);
    const auto money = Money.find(code);
    if (regen == MoneyRegeneration.end() || money == Money.end()) return;
    if (const auto step = StepAt(*regen->second, money->second->Value(), Skills, now)) {
        money->second->SetValue(step->Amount);
        SetNextStep(*regen->second, *step);
    }
}

void UserInfo::Tick(Platform::DateTime now) {
    for (auto& [code, regen] : MoneyRegeneration) {
        MoneyRegenerationInfo& info = *regen;
        // A step falls due once its time has passed, not at it.
        if (info.NextAppendValue.Value() <= 0 || !(info.NextAppendTime.Value() < now)) continue;
        const auto money = Money.find(code);
        // These checks repeat the conditions under which StepAt returns nothing, which is why the
        // step can be dereferenced below without a test. Keep the two in agreement.
        if (money == Money.end() || info.MoneyType == nullptr || !info.MoneyType->BehaviourIsRegenerating()) continue;
        // The step adds its increment, then the amount is recomputed from the server's schedule.
        money->second->SetValue(money->second->Value() + info.NextAppendValue.Value());
        const auto step = StepAt(info, money->second->Value(), Skills, now);
        money->second->SetValue(step->Amount);
        SetNextStep(info, *step);
    }
}

}  // namespace ORV::Data
