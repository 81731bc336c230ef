#pragma once
// The battle scene's field as the headless client keeps it: the cells of the mode's layout
// with their highlight and ping looks, the camera fit, the nexuses, the placement areas and the
// intro. It is the grid's whole geometry: the logic half (origin, slot size, castle lines) and
// the view half (the depth mappings, the touch test) come from the same layout numbers.
// Layouts the field can't hold (fewer than 2 rows or columns, more than the designer grid) are
// refused when the field is built, before any number reaches the logic.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/grid/battleground_geometry.h"
#include "battle/views/battleground_layout.h"
#include "battle/views/camera_state.h"
#include "battle/views/triangle.h"
#include "battle/views/view_material.h"
#include "core/battle_net/fight_mode.h"
#include "core/events/streams.h"
#include "platform/animation/animation_state.h"
#include "platform/engine/routine_runner.h"
#include "platform/promise/promise.h"

namespace ORV::Battle::Views {

enum class CameraMode : std::int32_t { FixedWidth = 0, FixedHeight = 1 };

struct BattlegroundMode {
    Logic::FightMode FightMode = Logic::FightMode::Duel;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    float FieldScale = 1;
};

struct CellView {
    bool Active = false;
    bool HasSprite = true;
    Platform::Math::Vector3 Position{};
    ViewMaterial Material{};
};

struct NexusView {
    bool Active = false;
    std::shared_ptr<const Platform::Animation::SkeletonData> Skeleton{};
    std::vector<std::string> Played{};
    bool Looping = false;
    bool NeedsReset = false;
    Platform::Promises::Promise<> Chain = Platform::Promises::Promise<>::Resolved();
};

class BattlegroundView final : public Grid::IBattlegroundGeometry {
public:
    using Vector3 = Platform::Math::Vector3;
    static constexpr float WidthToHeight750x1334 = 0.5622189f;

    // Throws std::invalid_argument for a layout the field can't hold.
    BattlegroundView(BattlegroundLayout layout, BattlegroundMode mode);
    ~BattlegroundView() override;

    // Empty when the mode fits the designer grid, else why not.
    static std::string CheckMode(const BattlegroundLayout& layout, const BattlegroundMode& mode);

    // ---- geometry, logic half
    Vector3 Origin() const override { return P(0, 0); }
    float SlotWidth() const override { return _slotWidth; }
    float SlotHeight() const override { return _slotHeight; }
    float FieldScale() const override { return _mode.FieldScale; }
    float PlayerCastleLine() const override { return _layout.PlayerCastleLine; }
    float OpponentCastleLine() const override { return _layout.OpponentCastleLine; }

    // ---- geometry, view half
    Vector3 GetLogicPosition(std::int32_t row, std::int32_t col) const;
    Logic::Coords GetCoordsByLogic(Vector3 logicPosition) const;
    Vector3 GetNormalViewPosition(std::int32_t row, std::int32_t col) const override {
        return GetNormalViewPosition(GetLogicPosition(row, col));
    }
    Vector3 GetNormalViewPosition(Vector3 logicPosition) const override;
    Vector3 GetInvertViewPosition(Vector3 logicPosition) const override;
    Vector3 GetInvertViewPosition(std::int32_t row, std::int32_t col) const {
        return GetInvertViewPosition(GetLogicPosition(row, col));
    }
    Vector3 GetViewVisualOffset(std::int32_t row, std::int32_t col) const override;
    Logic::Coords GetCoords(Vector3 viewPosition) const override;
    void ClearCellColors() override;
    void HighlightCell(const Logic::Coords& coords, Grid::HighlightType type) override;
    void ShowPingEffect(const Logic::Coords& coords) override;

    // ---- camera: false (and nothing changes) for a screen without area; the fit keeps the
    // screen size
    bool UpdateCamera(float screenWidth, float screenHeight, CameraState& camera);
    CameraMode Mode = CameraMode::FixedWidth;

    // ---- nexuses, areas, intro
    NexusView NexusTop;
    NexusView NexusBottom;
    void ShowNexuses();
    void OnRoundFinished(bool isWinner, bool isOpponentWin);
    void ResetNexuses();
    bool LockedArea = false;
    bool PlayerArea = false;
    std::string IntroTrigger{};
    float IntroSpeed = 0;
    bool SkipIntro = false;
    std::string AnimationEvent{};
    void OnAnimationEvent(const std::string& eventName);
    void StartIntro();
    void OnBattleStarted();
    void HidePlayerArea() { PlayerArea = false; }
    // Subscribes to the battle's events (dropped by OnDisable).
    void OnEnable();
    void OnDisable();

    // The cell picture at a logic cell; null outside the field.
    CellView* CellAt(const Logic::Coords& coords);
    std::int32_t Rows() const { return _mode.Rows; }
    std::int32_t Cols() const { return _mode.Cols; }
    // Every designer cell, column by column.
    const std::vector<CellView>& DesignerCells() const { return _cells; }

private:
    void UpdateField();
    Vector3 P(std::int32_t row, std::int32_t col) const { return _slotPositions[Index(row, col)]; }
    std::size_t Index(std::int32_t row, std::int32_t col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(_mode.Cols) + static_cast<std::size_t>(col);
    }
    Platform::Promises::Promise<> ShowNexus(NexusView& nexus);
    Platform::Engine::Routine PingRoutine(std::size_t cell);

    BattlegroundLayout _layout;
    BattlegroundMode _mode;
    std::vector<CellView> _cells;
    // By logic cell, rows outer.
    std::vector<std::size_t> _slots;
    std::vector<Vector3> _slotPositions;
    std::vector<Vector3> _normalPositions;
    float _slotWidth = 0;
    float _slotHeight = 0;
    // The depth mapping numbers, fixed once the field is built.
    float _w0 = 0;
    float _wN = 0;
    float _y0 = 0;
    float _yN = 0;
    Triangle _lower{};
    Triangle _upper{};
    Platform::Engine::RoutineId _pingRoutine = 0;
    std::unique_ptr<Platform::Reactive::CompositeDisposable> _subscriptions;
};

}  // namespace ORV::Battle::Views
