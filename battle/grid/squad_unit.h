#pragma once
// One unit of a player's squad during preparation: a card at a view cell with its view. The view
// is behind ISquadUnitView so that headless battles run without one.

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/grid/screen_card_info.h"
#include "battle/logic/coords.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Grid {

class ISquadUnitView {
public:
    virtual ~ISquadUnitView() = default;
    virtual void SetBuffCount(std::int32_t count) = 0;
    virtual void SetBuffFactor(float factor) = 0;
    virtual void SetMaxHp(std::int32_t hp) = 0;
    virtual void SetSortingOrder(std::int32_t order) = 0;
    // The view's y position (drawing order).
    virtual float Y() const = 0;
    // Plays the named animation sequence; the frames of its one-shot clips.
    virtual std::int32_t ApplyAnimSequence(std::string_view sequenceName) = 0;
};

struct SquadUnitConf {
    std::int32_t RoundIndex = 0;
    std::int32_t UniqId = 0;
    std::int32_t LevelIndex = 0;
    std::int32_t OwnerId = 0;
    const ServerData::Cards* Card = nullptr;
    // The card's hit points at LevelIndex, before buffs.
    std::int32_t BaseHp = 0;
};

class SquadUnit {
public:
    SquadUnit(const SquadUnitConf& conf, std::shared_ptr<ISquadUnitView> view);

    bool IsStationary = false;
    bool IsTeammateUnit = false;
    bool IsPreview = false;
    bool IsDragging = false;
    std::int32_t UniqId = 0;
    std::int32_t OwnerId = 0;
    std::int32_t BuffCount = 0;
    std::int32_t SummonRoundIndex = 0;
    std::int32_t LevelIndex = 0;
    float BuffFactor = 1;
    const ServerData::Cards* Card = nullptr;
    Logic::Coords Coords;
    Logic::Coords DraggingStartCoords;
    std::shared_ptr<ISquadUnitView> View;
    // The hand card the unit was made from; none for units the placement did not make.
    std::shared_ptr<::ORV::Battle::Grid::ScreenCardInfo> ScreenCardInfo;

    void SetCoords(const Logic::Coords& coords) { Coords = coords; }
    void SetSortingOrder(std::int32_t order);
    void OnDragStart() {
        IsDragging = true;
        DraggingStartCoords = Coords;
    }
    void OnStopDrag() { IsDragging = false; }
    // The count is kept; the view's own label stays hidden (the cells' indicators show counts).
    void SetBuffCount(std::int32_t buffCount);
    void SetBuffFactor(float buffFactor);
    std::int32_t MaxHp() const { return _maxHp; }

private:
    void UpdateMaxHp();

    std::int32_t _baseHp = 0;
    std::int32_t _maxHp = 0;
};

}  // namespace ORV::Battle::Grid
