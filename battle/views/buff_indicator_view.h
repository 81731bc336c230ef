#pragma once
// The per-cell buff count of the squad grid, and the pool the grid takes them from. While a
// unit is being placed, the cells it would buff show the count before its buff; the level-up
// animation's event then shows the new count.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "platform/math/color.h"

namespace ORV::Battle::Views {

class BuffIndicatorView final : public Grid::IBuffIndicator {
public:
    using Color = Platform::Math::Color;

    // ---- the grid's interface
    void Fill(std::int32_t count, bool hero, const Logic::Coords& coords, bool highlight) override {
        UpdateContent(count, hero, coords, highlight);
    }
    void Place(Platform::Math::Vector3 position, float scale) override;
    std::int32_t Count() const override { return BuffCount; }
    void SetPrepare(bool on) override;

    void UpdateContent(std::int32_t count, bool hero, const Logic::Coords& coords, bool highlight);
    void PrepareAnimation();
    void FinishPrepareAnimation();
    // The animation's event at the end of the level-up.
    void OnAnimatorEvent();
    void FixTextSortingLayer() { SortingLayer = "Effects"; }

    // ---- designer values
    Color EmptyColor{0.61f, 0.61f, 0.61f, 1};
    Color HeroColor{0.25f, 0.75f, 1, 1};
    float BuffCountSizeBase = 70;
    float BuffCountSizeByCount = 10;

    // ---- what is drawn
    std::string Text{};
    Color TextColor = Color::White();
    float FontSize = 0;
    bool SpriteShown = false;
    bool LevelUpPrepare = false;
    // Level-up triggers fired and not yet ended by their event.
    std::int32_t LevelUpPending = 0;
    std::string SortingLayer{};
    Platform::Math::Vector3 Position{};
    float Scale = 1;
    bool Active = false;
    Logic::Coords Coords{};
    std::int32_t BuffCount = 0;

private:
    void Show(std::int32_t value);
};

// Made at battle start with the indicators of a full half; more are made only past that.
class BuffIndicatorPool final : public Grid::IBuffIndicatorPool {
public:
    explicit BuffIndicatorPool(std::size_t reserve = 0);
    Grid::IBuffIndicator* Take() override;
    void Return(Grid::IBuffIndicator* indicator) override;
    std::size_t Shown() const { return _all.size() - _free.size(); }
    std::size_t Size() const { return _all.size(); }

private:
    std::vector<std::unique_ptr<BuffIndicatorView>> _all;
    std::vector<BuffIndicatorView*> _free;
};

}  // namespace ORV::Battle::Views
