/*
 * Lets a test or benchmark run a battle unit without a screen or a buff engine and see how it
 * behaved. The unit calls its view, holder and event sink through their interfaces, and these
 * classes store or count the calls in public fields. The test steers the unit the other way by
 * writing fields too: effect lists, animation state, promises still to be settled. MakeUnit joins
 * the parts and gives out plain pointers to them through UnitParts.
 */
#pragma once
// Stand-ins for the unit's view and buff holder: a view that records what it was told (or, for
// benchmarks, one that only counts), a holder of fixed modifiers, an event sink that keeps the
// records (or counts them), and cards built in code.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/units/battle_unit.h"
#include "battle/units/battle_unit_records.h"
#include "battle/units/buff_holder.h"
#include "battle/units/unit_view.h"

namespace ORV::Data {
class ContentSource;
}

namespace ORV::Battle::Testing {

// An effect instance whose owners and timer the test sees.
class RecordingUnitFx final : public Logic::IUnitFx {
public:
    // Takes out one entry only, so an owner listed twice must be removed twice. Losing the last
    // owner does not remove the instance from the view; that takes RemoveFxAt.
    bool RemoveOwner(std::uint32_t owner) override {
        auto it = std::find(Owners.begin(), Owners.end(), owner);
        if (it == Owners.end()) return false;
        Owners.erase(it);
        return true;
    }
    bool HasOwners() const override { return !Owners.empty(); }
    float Timer() const override { return Seconds; }
    // Nothing here counts down: the timer moves only when someone sets it.
    void SetTimer(float seconds) override { Seconds = seconds; }
    void Align() override { ++Aligned; }
    void PlayDisappear() override { Disappeared = true; }

    std::string Template;
    std::vector<std::uint32_t> Owners;
    float Seconds = 0;
    std::int32_t Aligned = 0;
    bool Disappeared = false;
};

// Setters overwrite, so their fields show the last call, while Played, Pending, SubunitAnimations
// and Removed grow in call order. Some setters have empty bodies and leave no trace to assert on.
class RecordingUnitView final : public Logic::IUnitView {
public:
    void SetUniqId(std::int32_t id) override { UniqId = id; }
    void SetIsOpponent(bool opponent) override { IsOpponent = opponent; }
    void SetMaxHp(std::int32_t hp) override { MaxHp = hp; }
    void SetHp(std::int32_t hp) override { Hp = hp; }
    void SetBuffCount(std::int32_t) override {}
    void SetBuffFactor(float) override {}
    void SetMergeLevel(std::int32_t) override {}
    void ShowFace(Logic::UnitFace face, std::int32_t) override { Face = face; }
    void ShowMob() override { IsMob = true; }
    void PlayLoop(std::string_view animation) override { Played.emplace_back(animation); }
    Platform::Promises::Promise<> PlayOnce(std::string_view animation, std::int32_t limit) override {
        // Played and Pending do not run in parallel, as loops and fades add to Played alone. After
        // PlayLoop("walk") and PlayOnce("atack", 24) the clip is Played[1], but its promise is
        // Pending[0].
        Played.emplace_back(animation);
        LastLimit = limit;
        return Pending.emplace_back();
    }
    Platform::Promises::Promise<> PlayTalent(const ServerData::CardTalents&, std::string_view animation,
                                             std::int32_t limit) override {
        // Goes into the same lists as PlayOnce, so a talent's clip and an attack's are told apart
        // only by name; the talent itself is not kept.
        Played.emplace_back(animation);
        LastLimit = limit;
        return Pending.emplace_back();
    }
    void LoadSubunitAnimations(const ServerData::Cards::SubunitAnimationData* record) override {
        // Keeps the bare pointer, null included, so the record's owner must outlive the reads of
        // this list.
        SubunitAnimations.push_back(record);
    }
    void PlayIdleToWalk() override {}
    Platform::Promises::Promise<> PlayFadeOut() override {
        Played.emplace_back("fade out");
        // Already resolved, so code chained to the fade goes on without help from the test.
        return Platform::Promises::Promise<>::Resolved();
    }
    Platform::Promises::Promise<> PlayFadeIn() override {
        Played.emplace_back("fade in");
        return Platform::Promises::Promise<>::Resolved();
    }
    Platform::Promises::Promise<> PlayFxFadeOut(float duration) override {
        // std::to_string prints a float with six decimals: a duration of 0.5 is recorded as "fx
        // fade out 0.500000".
        Played.push_back("fx fade out " + std::to_string(duration));
        // Each call puts a new promise in the field, so a test that needs an earlier fade-out must
        // copy its promise before the next one starts.
        return FxFade = Platform::Promises::Promise<>();
    }
    Platform::Promises::Promise<> PlayFxFadeIn(float duration) override {
        Played.push_back("fx fade in " + std::to_string(duration));
        return Platform::Promises::Promise<>::Resolved();
    }
    void PlayDamageEffect() override { ++DamageEffects; }
    void SetAnimationSpeed(float) override {}
    void SetSortingOrder(std::int32_t order) override { Order = order; }
    void SetPosition(Platform::Math::Vector3 position) override { Position = position; }
    void SetGhostly(bool on) override { Ghostly = on; }
    // Drops the instances without listing them in Removed, which tells a wholesale clear from
    // single removals.
    void ClearEffects() override { Fx.clear(); }
    // A new owner joins an instance of the same template, as the view pools them.
    void AddFx(std::string_view fxTemplate, std::uint32_t owner, float duration) override {
        for (const auto& fx : Fx) {
            if (fx->Template == fxTemplate) {
                // The joining owner's duration is ignored: if the first asked for 2 seconds and
                // the second asks for 5, Seconds stays as it was. The same owner joining again is
                // listed twice.
                fx->Owners.push_back(owner);
                return;
            }
        }
        // The reference is to the heap object, not to the vector's slot, so it stays good when the
        // vector grows.
        auto& fx = *Fx.emplace_back(std::make_unique<RecordingUnitFx>());
        fx.Template = std::string(fxTemplate);
        fx.Owners.push_back(owner);
        fx.Seconds = duration;
    }
    std::size_t FxCount() const override { return Fx.size(); }
    // No range check: the index must be below FxCount. The reference dies when the instance is
    // removed or the effects are cleared.
    Logic::IUnitFx& FxAt(std::size_t index) override { return *Fx[index]; }
    void RemoveFxAt(std::size_t index) override {
        // The name is saved first because the erase destroys the instance. Later instances move
        // down by one, so a loop that removes while walking must go backwards or stay on the same
        // index.
        Removed.push_back(Fx[index]->Template);
        Fx.erase(Fx.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void SetAdditionalInfo(std::string_view text) override { AdditionalInfo = text; }
    void SetDebugLabel(std::string_view text) override { DebugLabel = text; }
    void PreRelease() override {}
    // A count rather than a flag, so that a second release shows up.
    void Release() override { ++Releases; }
    bool IsMainAnimationPlaying() const override { return MainAnimationPlaying; }
    // Id 7 gives "U7"; before SetUniqId the code is "U0".
    std::string GetCode() const override { return "U" + std::to_string(UniqId); }

    std::int32_t UniqId = 0;
    bool IsOpponent = false;
    bool IsMob = false;
    bool Ghostly = false;
    std::int32_t MaxHp = 0;
    std::int32_t Hp = 0;
    std::int32_t Order = 0;
    std::int32_t LastLimit = 0;
    std::int32_t DamageEffects = 0;
    std::int32_t Releases = 0;
    // Starts at Back, so a test can't tell ShowFace(Back) from no call at all by this field.
    Logic::UnitFace Face = Logic::UnitFace::Back;
    Platform::Math::Vector3 Position{0, 0, 0};
    std::vector<std::string> Played;
    // The promises of the one-shot animations, in play order; the test ends them.
    std::vector<Platform::Promises::Promise<>> Pending;
    Platform::Promises::Promise<> FxFade;  // the last fx fade-out, settled by the test
    std::vector<const ServerData::Cards::SubunitAnimationData*> SubunitAnimations;
    std::vector<std::unique_ptr<RecordingUnitFx>> Fx;
    std::vector<std::string> Removed;
    std::string AdditionalInfo;
    std::string DebugLabel;
    // Set by the test to false to play the case of a main animation that has stopped.
    bool MainAnimationPlaying = true;
};

// A view with no screen behind it (benchmarks, headless battles): it counts what it is told and
// keeps nothing.
class CountingUnitView final : public Logic::IUnitView {
public:
    // Leaves the attack clip at the default given by the field's initialiser.
    CountingUnitView() = default;
    // The attack clip the card's view would play (its template's), so that the attack lasts alike.
    explicit CountingUnitView(std::string attackAnimation) : AttackAnimation(std::move(attackAnimation)) {}
    // The one setter whose value is kept, because GetCode builds the unit's code from it.
    void SetUniqId(std::int32_t id) override { UniqId = id; }
    void SetIsOpponent(bool) override {}
    void SetMaxHp(std::int32_t) override {}
    void SetHp(std::int32_t) override {}
    void SetBuffCount(std::int32_t) override {}
    void SetBuffFactor(float) override {}
    void SetMergeLevel(std::int32_t) override {}
    void ShowFace(Logic::UnitFace, std::int32_t) override {}
    void ShowMob() override {}
    void PlayLoop(std::string_view) override { ++Plays; }
    Platform::Promises::Promise<> PlayOnce(std::string_view, std::int32_t) override {
        ++Plays;
        // Nothing will end the clip later, so the promise comes back already settled.
        return Platform::Promises::Promise<>::Resolved();
    }
    Platform::Promises::Promise<> PlayTalent(const ServerData::CardTalents&, std::string_view, std::int32_t) override {
        ++Plays;
        return Platform::Promises::Promise<>::Resolved();
    }
    void LoadSubunitAnimations(const ServerData::Cards::SubunitAnimationData*) override {}
    void PlayIdleToWalk() override {}
    void PlayDamageEffect() override {}
    void SetAnimationSpeed(float) override {}
    void SetSortingOrder(std::int32_t) override {}
    void SetPosition(Platform::Math::Vector3) override { ++Moves; }
    void SetGhostly(bool) override {}
    void ClearEffects() override {}
    void AddFx(std::string_view, std::uint32_t, float) override {}
    std::size_t FxCount() const override { return 0; }
    // With AddFx doing nothing and FxCount at 0, a loop bounded by the count doesn't get here; a
    // direct call has no object to return a reference to, hence the throw.
    Logic::IUnitFx& FxAt(std::size_t) override { throw std::out_of_range("a counting view holds no effects"); }
    void RemoveFxAt(std::size_t) override {}
    void SetAdditionalInfo(std::string_view) override {}
    void SetDebugLabel(std::string_view) override {}
    void PreRelease() override {}
    void Release() override {}
    // Nothing is drawn, so there is no walk animation to repair.
    bool IsMainAnimationPlaying() const override { return true; }
    std::string GetCode() const override { return "U" + std::to_string(UniqId); }
    std::string AttackAnimationName() const override { return AttackAnimation; }
    // Tells the unit not to hold on to attack promises for this view.
    bool ShowsAnimations() const override { return false; }

    std::string AttackAnimation{Logic::DefaultAttackAnimation};
    std::int32_t UniqId = 0;
    std::int64_t Plays = 0;
    std::int64_t Moves = 0;
};

// One object serves as four kinds of effect; the virtual base gives them a single shared Active.
// It acts only through the holder lists the test puts it in, and one Factor feeds damage, income
// damage and speed alike: 1.5 in both Damage and Speed reports 1.5 to each. Use separate objects
// for different factors. The defaults are neutral: factor 1 and zero stats.
struct FixedModifier final : Logic::IDamageModifier,
                             Logic::IIncomeDamageModifier,
                             Logic::IParamValuesModifier,
                             Logic::ISpeedModifier {
    bool IsActive = true;
    float Factor = 1;
    Logic::ParamValues Params;
    bool Running = false;
    bool Active() const override { return IsActive; }
    float GetDamageModifier() const override { return Factor; }
    float GetIncomeDamageModifier() const override { return Factor; }
    Logic::ParamValues GetParamValues() const override { return Params; }
    float GetSpeedModifier() const override { return Factor; }
    bool IsRunning() const override { return Running; }
};

// A holder whose effect lists are set by the test.
class FixedModifierHolder final : public Logic::IBuffHolder {
public:
    // Only notes the buff's address: it is not applied, and its effects don't enter the lists
    // below.
    void Add(Logic::IBuff& buff) override { Added.push_back(&buff); }
    // Leaves Added as it is, so that list tells what was ever added, not what is held now.
    void Remove(Logic::IBuff&) override {}
    void ApplyChanges(std::int32_t) override {}
    void Tick(std::int32_t) override { ++Ticks; }
    // Counts the call but keeps the lists, so fixed modifiers still show after a clear.
    void Clear() override { ++Clears; }
    const std::vector<Logic::IDamageModifier*>& DamageModifiers() const override { return Damage; }
    const std::vector<Logic::IIncomeDamageModifier*>& IncomeDamageModifiers() const override { return Income; }
    const std::vector<Logic::IParamValuesModifier*>& ParamValuesModifiers() const override { return Params; }
    const std::vector<Logic::ISpeedModifier*>& SpeedModifiers() const override { return Speed; }
    const std::vector<Logic::IBuffGroupChecker*>& BuffGroupCheckers() const override { return Checkers; }
    // Reports no numbers even when Added has entries.
    void ForeachBuffNumber(void (*)(void*, std::uint32_t), void*) const override {}

    // The lists do not own their modifiers, which must outlive every use of the holder by the
    // unit. Inactive ones are handed out too; telling them apart is left to the reader of the
    // list.
    std::vector<Logic::IDamageModifier*> Damage;
    std::vector<Logic::IIncomeDamageModifier*> Income;
    std::vector<Logic::IParamValuesModifier*> Params;
    std::vector<Logic::ISpeedModifier*> Speed;
    std::vector<Logic::IBuffGroupChecker*> Checkers;
    std::vector<Logic::IBuff*> Added;
    std::int32_t Ticks = 0;
    std::int32_t Clears = 0;
};

// Stores copies of the records in the order raised, one list per kind, so the order between
// different kinds is not kept.
class RecordingUnitEvents final : public Logic::IBattleUnitEvents {
public:
    void OnDamage(const Logic::BattleUnitDamageInfo& info) override { Damage.push_back(info); }
    void OnSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) override { SubUnitDeaths.push_back(info); }
    void OnFirstAttack(const std::string& code) override { FirstAttacks.push_back(code); }
    // Starts and impacts share one list to keep their order: a view with id 3 gives "start U3",
    // then "impact U3". Only the code is stored, so the entry stays readable after the view is
    // gone.
    void OnAttackStart(Logic::IUnitView& view) override { Sounds.push_back("start " + view.GetCode()); }
    void OnAttackImpact(Logic::IUnitView& view) override { Sounds.push_back("impact " + view.GetCode()); }
    std::vector<Logic::BattleUnitDamageInfo> Damage;
    std::vector<Logic::BattleSubUnitDeathInfo> SubUnitDeaths;
    std::vector<std::string> FirstAttacks;
    std::vector<std::string> Sounds;
};

// Counts the unit events and keeps none, for benchmarks.
class CountingUnitEvents final : public Logic::IBattleUnitEvents {
public:
    void OnDamage(const Logic::BattleUnitDamageInfo&) override { ++Damage; }
    void OnSubUnitDeath(const Logic::BattleSubUnitDeathInfo&) override { ++SubUnitDeaths; }
    void OnFirstAttack(const std::string&) override { ++FirstAttacks; }
    // Starts and impacts add to the same counter: one of each makes 2.
    void OnAttackStart(Logic::IUnitView&) override { ++Sounds; }
    void OnAttackImpact(Logic::IUnitView&) override { ++Sounds; }
    std::int64_t Damage = 0;
    std::int64_t SubUnitDeaths = 0;
    std::int64_t FirstAttacks = 0;
    std::int64_t Sounds = 0;
};

// The defaults make a complete single-figure melee card, so a test sets only the fields it is
// about.
struct UnitCardSetup {
    std::int32_t Id = 1;
    std::int32_t Hp = 100;
    std::int32_t Damage = 10;
    std::int32_t Subunits = 1;
    float Speed = 1;
    float AttackDelay = 0.5f;
    float AttackCooldown = 1;
    // Picks the attack kind only. MakeUnitCard writes a non-zero BulletId whichever way this is
    // set.
    bool Melee = true;
    // A bullet card's row id in `Source` (0: none).
    std::int32_t BulletId = 0;
    // Not owned; handed to the card's UpdateData as it is, null by default.
    Data::ContentSource* Source = nullptr;
};
// A card row with no store behind it: its level stats are its own Hp and damage.
std::shared_ptr<ServerData::Cards> MakeUnitCard(const UnitCardSetup& setup);

// Filled by MakeUnit with pointers to objects the unit owns: don't delete them, and don't use them
// once the unit has let go of them.
struct UnitParts {
    RecordingUnitView* View = nullptr;
    FixedModifierHolder* Holder = nullptr;
};
// A unit with a recording view, a fixed holder and a skeleton whose every animation lasts
// `animationSeconds`.
std::unique_ptr<Logic::BattleUnit> MakeUnit(const ServerData::Cards& card, Logic::IBattleUnitEvents* events,
                                            UnitParts* parts = nullptr, float animationSeconds = 0.8f);

}  // namespace ORV::Battle::Testing
