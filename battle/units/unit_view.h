#pragma once
// The picture of a battle unit as the simulation drives it: one way, except the unit code for
// logs and whether the main animation plays. Animation lengths the simulation waits on come from
// the card's skeleton data (UnitSkeleton), loaded on every client whether it draws or not.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/tables/cards.h"
#include "platform/math/vector3.h"
#include "platform/promise/promise.h"

namespace ORV::Battle::Logic {

enum class UnitFace : std::int32_t { Front = 0, Back = 1 };

// The attack clip of a card whose view template names none. A unit's attack lasts as long as the
// clip its card's template names, on every client, drawing or not; this is the one default.
inline constexpr std::string_view DefaultAttackAnimation = "atack";

// One effect instance shown on a unit, held by the effects (buffs, talents) that asked for it.
class IUnitFx {
public:
    virtual ~IUnitFx() = default;
    // False when the owner did not hold the instance.
    virtual bool RemoveOwner(std::uint32_t owner) = 0;
    virtual bool HasOwners() const = 0;
    // Seconds left of a timed instance; 0 or less for one that lasts until removed.
    virtual float Timer() const = 0;
    virtual void SetTimer(float seconds) = 0;
    // Places and scales the effect on the unit's picture.
    virtual void Align() = 0;
    virtual void PlayDisappear() = 0;
};

class IUnitView {
public:
    virtual ~IUnitView() = default;
    // Who the view is, for owners that hold it weakly (a sound playing for it): it dies with the
    // view, so a view made later at the same address is someone else. Made on first use.
    std::shared_ptr<const void> Identity() const {
        if (!_identity) _identity = std::make_shared<const char>('\0');
        return _identity;
    }
    virtual void SetUniqId(std::int32_t id) = 0;
    virtual void SetIsOpponent(bool opponent) = 0;
    virtual void SetMaxHp(std::int32_t hp) = 0;
    virtual void SetHp(std::int32_t hp) = 0;
    virtual void SetBuffCount(std::int32_t count) = 0;
    virtual void SetBuffFactor(float factor) = 0;
    virtual void SetMergeLevel(std::int32_t level) = 0;
    virtual void ShowFace(UnitFace face, std::int32_t figures) = 0;
    virtual void ShowMob() = 0;
    virtual void PlayLoop(std::string_view animation) = 0;
    // Resolved when the animation ends on screen (never read by the simulation).
    virtual Platform::Promises::Promise<> PlayOnce(std::string_view animation, std::int32_t limitFrames) = 0;
    virtual Platform::Promises::Promise<> PlayTalent(const ServerData::CardTalents& talent,
                                                     std::string_view animation, std::int32_t limitFrames) = 0;
    // The figures' animations for the sub-units left; none when the card has no such record.
    virtual void LoadSubunitAnimations(const ServerData::Cards::SubunitAnimationData* record) = 0;
    virtual void PlayIdleToWalk() = 0;
    // The teleport's shrink and regrowth; the simulation does not wait on them.
    virtual Platform::Promises::Promise<> PlayFadeOut() { return Platform::Promises::Promise<>::Resolved(); }
    virtual Platform::Promises::Promise<> PlayFadeIn() { return Platform::Promises::Promise<>::Resolved(); }
    // The attached effects shrink away or grow back over `duration` seconds (a talent's cast).
    virtual Platform::Promises::Promise<> PlayFxFadeOut(float) { return Platform::Promises::Promise<>::Resolved(); }
    virtual Platform::Promises::Promise<> PlayFxFadeIn(float) { return Platform::Promises::Promise<>::Resolved(); }
    virtual void PlayDamageEffect() = 0;
    virtual void SetAnimationSpeed(float speed) = 0;
    virtual void SetSortingOrder(std::int32_t order) = 0;
    virtual void SetPosition(Platform::Math::Vector3 position) = 0;
    virtual void SetGhostly(bool on) = 0;
    virtual void ClearEffects() = 0;
    virtual void AddFx(std::string_view fxTemplate, std::uint32_t owner, float duration) = 0;
    virtual std::size_t FxCount() const = 0;
    virtual IUnitFx& FxAt(std::size_t index) = 0;
    virtual void RemoveFxAt(std::size_t index) = 0;
    virtual void SetAdditionalInfo(std::string_view text) = 0;
    virtual void SetDebugLabel(std::string_view text) = 0;
    virtual void PreRelease() = 0;
    virtual void Release() = 0;
    virtual bool IsMainAnimationPlaying() const = 0;
    virtual std::string GetCode() const = 0;
    virtual std::string IdleAnimationName() const { return "idle"; }
    virtual std::string WalkAnimationName() const { return "walk"; }
    virtual std::string AttackAnimationName() const { return std::string(DefaultAttackAnimation); }
    // False for a view with no screen behind it (a headless run): the unit then keeps no
    // promise of an attack animation that nobody will see end.
    virtual bool ShowsAnimations() const { return true; }

private:
    mutable std::shared_ptr<const void> _identity;
};

// Seconds of an animation of a card's skeleton; 0 for a missing one.
using UnitSkeleton = std::function<float(const ServerData::Cards& card, std::string_view animation)>;
// The attack clip a card's view template names (DefaultAttackAnimation when it names none), for
// the views of a client that draws nothing: read from the templates the lengths come from.
using UnitAttackAnimation = std::function<std::string(const ServerData::Cards& card)>;

}  // namespace ORV::Battle::Logic
