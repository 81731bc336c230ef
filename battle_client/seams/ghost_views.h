#pragma once
// The pictures of the opponents' ghost units as the opponents' squad display asks for them: a
// pooled unit view per card, shown with the ghost look, faded out at the next fight and given
// back. Headless scenes keep none (the ghosts then hold no view).

#include <cstdint>
#include <memory>

#include "platform/math/vector3.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Controllers {

class IGhostView {
public:
    virtual ~IGhostView() = default;
    virtual void SetBuffCount(std::int32_t count) = 0;
    virtual void SetBuffFactor(float factor) = 0;
    virtual void SetMaxHp(std::int32_t hp) = 0;
    virtual void ShowGhost() = 0;
    virtual void SetMergeLevel(std::int32_t level) = 0;
    virtual void SetUniqId(std::int32_t id) = 0;
    virtual void SetPosition(Platform::Math::Vector3 position) = 0;
    virtual void SetSortingOrder(std::int32_t order) = 0;
    virtual float Y() const = 0;
    // Alpha from 1 to 0 over the seconds.
    virtual void FadeOut(float seconds) = 0;
};

class IGhostViews {
public:
    virtual ~IGhostViews() = default;
    // A pooled view initialised for the card; null when the card has no picture.
    virtual std::shared_ptr<IGhostView> Take(const ServerData::Cards& card) = 0;
    // Back to the pool.
    virtual void Release(std::shared_ptr<IGhostView> view) = 0;
};

}  // namespace ORV::Battle::Controllers
