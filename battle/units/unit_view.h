#pragma once
// The picture of a battle unit as the simulation drives it: one way, except the unit code for
// logs and whether the main animation plays. Animation lengths the simulation waits on come from
// the card's skeleton data (UnitSkeleton), loaded on every client whether it draws or not.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/math/vector3.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Logic {

enum class UnitFace : std::int32_t { Front = 0, Back = 1 };

class IUnitView {
public:
    virtual ~IUnitView() = default;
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
    virtual void PlayOnce(std::string_view animation, std::int32_t limitFrames) = 0;
    virtual void PlayIdleToWalk() = 0;
    virtual void PlayDamageEffect() = 0;
    virtual void SetAnimationSpeed(float speed) = 0;
    virtual void SetSortingOrder(std::int32_t order) = 0;
    virtual void SetPosition(Platform::Math::Vector3 position) = 0;
    virtual void SetGhostly(bool on) = 0;
    virtual void ClearEffects() = 0;
    virtual void PreRelease() = 0;
    virtual void Release() = 0;
    virtual bool IsMainAnimationPlaying() const = 0;
    virtual std::string GetCode() const = 0;
    // Effect objects: one instance per template, shared by its owners; `ownLength` plays it once.
    virtual void AddFx(std::string_view, std::uint32_t, bool) {}
    virtual void RemoveFx(std::uint32_t) {}
    virtual std::string IdleAnimationName() const { return "idle"; }
    virtual std::string WalkAnimationName() const { return "walk"; }
    virtual std::string AttackAnimationName() const { return "attack"; }
};

// Seconds of an animation of a card's skeleton; 0 for a missing one.
using UnitSkeleton = std::function<float(const ServerData::Cards& card, std::string_view animation)>;

}  // namespace ORV::Battle::Logic
