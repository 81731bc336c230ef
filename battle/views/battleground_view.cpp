/*
 * Turns a designer layout and a mode into one playing field and keeps the cell, camera, nexus and
 * intro state that goes with it. The constructor refuses a mode that fails CheckMode, and
 * UpdateField then fills the tables and depth numbers that the mappings, the touch test and the
 * cell effects read. Once OnEnable has run, battle and interface events reach the nexus promise
 * chains and the area flags. A ping runs as a frame routine instead, which the destructor stops.
 */
#include "battle/views/battleground_view.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "battle/payloads/player_payloads.h"
#include "core/utils/waits.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/time.h"

namespace ORV::Battle::Views {

using Platform::Math::Vector2;
using Platform::Promises::Promise;
namespace Engine = Platform::Engine;
using Modules::Streams::Core::Streams;

namespace {

// A depth ratio whose divisor is 0 keeps the point where it is.
float Ratio(float numerator, float divisor) { return divisor != 0 ? numerator / divisor : 0; }

}  // namespace

// Returns the reason as text, so a mode can be tested without building a view. The minimum of 2
// matters because UpdateField divides by the row and column counts less 1, and the size check has
// to precede the loop, which would otherwise index past the grid.
std::string BattlegroundView::CheckMode(const BattlegroundLayout& layout, const BattlegroundMode& mode) {
    if (mode.Rows < 2 || mode.Cols < 2) {
        return "The field needs at least 2 rows and 2 columns, not " + std::to_string(mode.Rows) + " x " +
               std::to_string(mode.Cols);
    }
    if (mode.Rows > layout.Rows() || mode.Cols > layout.Cols()) {
        return "The field of " + std::to_string(mode.Rows) + " x " + std::to_string(mode.Cols) +
               " exceeds the designer grid of " + std::to_string(layout.Rows()) + " x " + std::to_string(layout.Cols());
    }
    // Every used cell needs its picture, or the geometry has holes.
    const std::int32_t d = layout.Rows() / 2 - mode.Rows / 2;
    for (std::int32_t c = 0; c < mode.Cols; ++c) {
        for (std::int32_t i = d; i < d + mode.Rows; ++i) {
            if (!layout.Cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)]) {
                return "The designer grid lacks the cell of column " + std::to_string(c) + ", row " + std::to_string(i);
            }
        }
    }
    return {};
}

BattlegroundView::BattlegroundView(BattlegroundLayout layout, BattlegroundMode mode)
    : _layout(std::move(layout)), _mode(mode) {
    if (auto error = CheckMode(_layout, _mode); !error.empty()) throw std::invalid_argument(error);
    UpdateField();
}

// The routine works on this view's cells, so it must not get another frame once they are gone.
BattlegroundView::~BattlegroundView() {
    if (_pingRoutine != 0) {
        if (auto* driver = Engine::FrameDriver::Current()) driver->Routines().Stop(_pingRoutine);
    }
}

// _cells holds the whole designer grid, so designer cell (c, i) sits at c * designerRows + i.
// _slots leads from a logic cell to that index, and _slotPositions keeps a separate copy of the
// position as built.
void BattlegroundView::UpdateField() {
    const std::int32_t designerRows = _layout.Rows();
    const std::int32_t d = designerRows / 2 - _mode.Rows / 2;
    _cells.clear();
    _slots.assign(static_cast<std::size_t>(_mode.Rows * _mode.Cols), 0);
    _slotPositions.assign(_slots.size(), {});
    for (std::int32_t c = 0; c < _layout.Cols(); ++c) {
        for (std::int32_t i = 0; i < designerRows; ++i) {
            const auto& position = _layout.Cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
            CellView cell;
            cell.HasSprite = position.has_value();
            cell.Position = position.value_or(Vector3{});
            cell.Active = position.has_value() && i >= d && i <= designerRows - d - 1 && c < _mode.Cols;
            if (cell.Active) {
                // Designer rows run against logic rows. With 8 rows and d = 1, designer row 8
                // becomes logic row 0 and designer row 1 becomes logic row 7.
                const std::int32_t r = _mode.Rows - 1 - (i - d);
                _slots[Index(r, c)] = _cells.size();
                _slotPositions[Index(r, c)] = cell.Position;
            }
            _cells.push_back(cell);
        }
    }
    const std::int32_t last = _mode.Rows - 1;
    const std::int32_t lastCol = _mode.Cols - 1;
    // The logic grid is a plain rectangle: the slot height is averaged over the field, while the
    // slot width comes from row 0 alone. An 8-row field from y 1 to y 8 gives 7 / 7 = 1.
    _slotHeight = std::fabs(P(0, 0).Y - P(last, 0).Y) / static_cast<float>(last);
    _slotWidth = std::fabs(P(0, 0).X - P(0, lastCol).X) / static_cast<float>(lastCol);
    _w0 = std::fabs(P(0, 0).X - P(0, lastCol).X);
    _wN = std::fabs(P(last, 0).X - P(last, lastCol).X);
    _y0 = P(0, 0).Y;
    _yN = P(last, 0).Y;

    // The outer border: the corner cells moved out by half a cell.
    const float n = static_cast<float>(lastCol);
    const float hc = std::fabs(_y0 - _yN) / static_cast<float>(last);
    auto corner = [](Vector3 p, float dx, float dy) { return Vector2{p.X + dx, p.Y + dy}; };
    // Each corner moves sideways by half a cell of its own row, so the border follows the taper: 5
    // columns over a width of 4 give 4 / (2 * 4) = 0.5.
    const Vector2 q1 = corner(P(0, 0), -_w0 / (2 * n), -hc / 2);
    const Vector2 q2 = corner(P(0, lastCol), _w0 / (2 * n), -hc / 2);
    const Vector2 q3 = corner(P(last, 0), -_wN / (2 * n), hc / 2);
    const Vector2 q4 = corner(P(last, lastCol), _wN / (2 * n), hc / 2);
    _lower = {q1, q2, q3};
    _upper = {q4, q2, q3};
    // Every touch compares against all of them.
    _normalPositions.clear();
    // Has to come last, because GetNormalViewPosition reads the slot sizes and depth numbers set
    // above. The push order matches Index.
    for (std::int32_t row = 0; row < _mode.Rows; ++row) {
        for (std::int32_t col = 0; col < _mode.Cols; ++col) _normalPositions.push_back(GetNormalViewPosition(row, col));
    }
}

BattlegroundView::Vector3 BattlegroundView::GetLogicPosition(std::int32_t row, std::int32_t col) const {
    const Vector3 origin = P(0, 0);
    return {origin.X + _slotWidth * static_cast<float>(col), origin.Y + _slotHeight * static_cast<float>(row), origin.Z};
}

// Finds the nearest slot centre by adding half a slot and rounding down. With origin y 1 and slot
// height 1, y 3.4 gives floor(2.9) = row 2 and y 3.5 gives row 3. The result is not limited to the
// field, so it can be negative or past the last row.
Logic::Coords BattlegroundView::GetCoordsByLogic(Vector3 p) const {
    const Vector3 origin = P(0, 0);
    const float row = std::floor((p.Y - origin.Y + _slotHeight / 2) / _slotHeight);
    const float col = std::floor((p.X - origin.X + _slotWidth / 2) / _slotWidth);
    // Far off (or NaN): no conversion past the integer range.
    if (!(std::fabs(row) < 1.0e6f && std::fabs(col) < 1.0e6f)) return {};
    return {static_cast<std::int32_t>(row), static_cast<std::int32_t>(col)};
}

// Shows a logic point from the opposite side: it is mirrored through a centre, its depth is
// stretched to fit the other half, and its sideways distance is scaled to the row width at the new
// depth.
BattlegroundView::Vector3 BattlegroundView::GetInvertViewPosition(Vector3 p) const {
    const bool coop = _mode.FightMode != Logic::FightMode::Duel;
    const float distortion = coop ? _layout.VerticalDistortionCoop : _layout.VerticalDistortion;
    const Vector2 offset = coop ? _layout.LogicFieldOffsetCoop : _layout.LogicFieldOffset;
    const Vector3 a = P(_mode.Rows / 2 - 1, _mode.Cols - 1);
    const Vector3 b = P(_mode.Rows / 2, 0);
    const float mx = (a.X + b.X) / 2;
    const float my = (a.Y + b.Y) / 2 + distortion;
    const float h = std::fabs(_yN - my);
    const float l = std::fabs(_y0 - my);
    const float dy = p.Y - my;
    // Each half is scaled to the other's depth, so the ends meet. With _y0 = 1, _yN = 8 and my =
    // 5, h is 3 and l is 4: y 8 goes to 5 - 3 * 4 / 3 = 1, and y 1 goes to 5 + 4 * 3 / 4 = 8.
    const float viewY = dy > 0 ? my - dy * Ratio(l, h) : my - dy * Ratio(h, l);
    float t = Ratio(std::fabs(viewY - _y0), std::fabs(_y0 - _yN));
    // A point beyond the first or last row takes that row's width, since an extrapolated width
    // could turn negative.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float w = _w0 + (_wN - _w0) * t;
    // Logic columns are spaced by row 0's width, hence the divisor _w0. If that is 0, the point
    // falls on the centre line before the offset.
    const float viewX = mx - (p.X - mx) * Ratio(w, _w0);
    return {viewX + offset.X, viewY + offset.Y, 0};
}

// Turns the point half round the logic field's centre and lets the inverted mapping turn it back,
// so both sides share one depth formula. In a field of 8 rows and 5 columns, cell (0, 0) is passed
// on as the place of cell (7, 4).
BattlegroundView::Vector3 BattlegroundView::GetNormalViewPosition(Vector3 p) const {
    const float cx = P(0, 0).X + _w0 / 2;
    const float cy = _y0 + std::fabs(_y0 - _yN) / 2;
    return GetInvertViewPosition({2 * cx - p.X, 2 * cy - p.Y, -p.Z});
}

BattlegroundView::Vector3 BattlegroundView::GetViewVisualOffset(std::int32_t row, std::int32_t col) const {
    if (row < 0 || col < 0 || row >= _mode.Rows || col >= _mode.Cols) return {};
    const Vector3 now = _cells[_slots[Index(row, col)]].Position;
    const Vector3 built = P(row, col);
    return {0, now.Y - built.Y, now.Z - built.Z};
}

Logic::Coords BattlegroundView::GetCoords(Vector3 v) const {
    const Vector2 point{v.X, v.Y};
    if (!TriangleExt::Contains(_lower, point) && !TriangleExt::Contains(_upper, point)) return {};
    Logic::Coords best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::int32_t row = 0; row < _mode.Rows; ++row) {
        for (std::int32_t col = 0; col < _mode.Cols; ++col) {
            // These positions have Z 0, so v.Z adds the same amount to each distance and does not
            // decide which cell wins.
            const Vector3 p = _normalPositions[Index(row, col)];
            const float dx = p.X - v.X;
            const float dy = p.Y - v.Y;
            const float dz = p.Z - v.Z;
            const float distance = dx * dx + dy * dy + dz * dz;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {row, col};
            }
        }
    }
    return best;
}

CellView* BattlegroundView::CellAt(const Logic::Coords& coords) {
    if (!coords.HasValue || coords.Row < 0 || coords.Col < 0 || coords.Row >= _mode.Rows || coords.Col >= _mode.Cols) {
        return nullptr;
    }
    return &_cells[_slots[Index(coords.Row, coords.Col)]];
}

void BattlegroundView::ClearCellColors() {
    if (_mode.Rows < 2) return;
    for (std::int32_t row = 0; row < _mode.Rows / 2; ++row) {
        for (std::int32_t col = 0; col < _mode.Cols; ++col) {
            CellView& cell = _cells[_slots[Index(row, col)]];
            if (cell.HasSprite) cell.Material.FillPhase = 0;
        }
    }
}

void BattlegroundView::HighlightCell(const Logic::Coords& coords, Grid::HighlightType type) {
    Platform::Math::Color color;
    switch (type) {
        case Grid::HighlightType::Hint: color = _layout.ColorHint; break;
        case Grid::HighlightType::Buff: color = _layout.ColorBuff; break;
        case Grid::HighlightType::Hero: color = _layout.ColorHero; break;
        default: throw std::out_of_range("type");
    }
    CellView* cell = CellAt(coords);
    if (cell == nullptr || !cell->HasSprite) return;
    cell->Material.FillPhase = 1;
    cell->Material.FillColor = color;
}

void BattlegroundView::ShowPingEffect(const Logic::Coords& coords) {
    CellView* cell = CellAt(coords);
    if (cell == nullptr || !cell->HasSprite) return;
    // The routine blends from the phase it finds, so a highlighted cell has to be set back first.
    cell->Material.FillPhase = 0;
    cell->Material.FillColor = _layout.ColorPing;
    auto* driver = Engine::FrameDriver::Current();
    if (driver == nullptr) return;
    // _pingRoutine holds a single id, so the running ping has to end before its id is overwritten.
    if (_pingRoutine != 0) driver->Routines().Stop(_pingRoutine);
    _pingRoutine = driver->Routines().Start(PingRoutine(static_cast<std::size_t>(cell - _cells.data())));
}

Engine::Routine BattlegroundView::PingRoutine(std::size_t index) {
    struct Step {
        float To;
        float Seconds;
    };
    // The steps add up to 1.5 seconds. The first goes from 0 to 0 and is therefore a plain delay,
    // and the brightest phase is reached at 0.5 seconds.
    static constexpr Step steps[] = {{0, 0.23333333f}, {0.7411765f, 0.26666668f}, {0.2509804f, 0.33333334f},
                                     {0.7058824f, 0.33333334f}, {0, 0.33333334f}};
    for (const Step& step : steps) {
        const float from = _cells[index].Material.FillPhase;
        float elapsed = 0;
        while (elapsed < step.Seconds) {
            co_yield Engine::NextFrame();
            elapsed += Engine::Time::DeltaTime();
            // Becomes 1 on the step's last frame, so the phase lands exactly on To however long
            // that frame was. Time left over is not carried into the next step.
            const float k = elapsed < step.Seconds ? elapsed / step.Seconds : 1;
            _cells[index].Material.FillPhase = from + (step.To - from) * k;
        }
    }
    // Cleared before the event is raised, so a handler that starts another ping does not try to
    // stop this routine while it is still running.
    _pingRoutine = 0;
    Streams::Raise(BattleSoundEvent::PingEffect, std::any(static_cast<const CellView*>(&_cells[index])));
}

bool BattlegroundView::UpdateCamera(float screenWidth, float screenHeight, CameraState& camera) {
    if (!(screenWidth > 0 && screenHeight > 0)) return false;
    const Vector3 bl = _layout.BottomLeftPoint;
    const Vector3 tr = _layout.TopRightPoint;
    const float width = std::fabs(tr.X - bl.X);
    const float height = std::fabs(tr.Y - bl.Y);
    if (screenWidth / screenHeight > WidthToHeight750x1334) {
        Mode = CameraMode::FixedHeight;
        camera.OrthographicSize = _layout.CameraPaddingBottom + height * 0.5f + _layout.CameraPaddingTop;
    } else {
        Mode = CameraMode::FixedWidth;
        // The size is half the visible height. A width of 6 without side padding on a 750 x 1334
        // screen gives 6 * 1334 / 750 * 0.5 = 5.336.
        camera.OrthographicSize =
            (width + _layout.CameraPaddingLeft + _layout.CameraPaddingRight) * screenHeight / screenWidth * 0.5f;
    }
    camera.Position = {bl.X + width / 2 + _layout.CameraPaddingRight - _layout.CameraPaddingLeft,
                       bl.Y + height / 2 + _layout.CameraPaddingTop - _layout.CameraPaddingBottom, camera.Position.Z};
    camera.ScreenWidth = screenWidth;
    camera.ScreenHeight = screenHeight;
    return true;
}

// The idle step waits for the length of the appear clip. Without a driver, a skeleton or a clip
// with a duration, the promise is already resolved and there is nothing to wait for.
Promise<> BattlegroundView::ShowNexus(NexusView& nexus) {
    nexus.Played.push_back("appear");
    nexus.Looping = false;
    const auto* clip = nexus.Skeleton ? nexus.Skeleton->FindAnimation("appear") : nullptr;
    const float seconds = clip != nullptr ? clip->Duration : 0;
    Promise<> appeared = Engine::FrameDriver::Current() != nullptr && seconds > 0
                             ? Project::Utils::WaitSeconds(seconds)
                             : Promise<>::Resolved();
    return appeared.Then([&nexus] {
        nexus.Played.push_back("idle");
        nexus.Looping = true;
    });
}

void BattlegroundView::ShowNexuses() {
    for (NexusView* nexus : {&NexusTop, &NexusBottom}) {
        nexus->Active = true;
        nexus->Chain = ShowNexus(*nexus);
    }
    LockedArea = true;
}

void BattlegroundView::OnRoundFinished(bool isWinner, bool isOpponentWin) {
    auto die = [](NexusView& nexus) {
        // Set at once and not when the clip ends, so a reset that arrives during the animation is
        // still queued behind it.
        nexus.NeedsReset = true;
        nexus.Chain = nexus.Chain.Then([&nexus]() -> Promise<> {
            nexus.Played.push_back("die");
            nexus.Looping = false;
            const auto* clip = nexus.Skeleton ? nexus.Skeleton->FindAnimation("die") : nullptr;
            const float seconds = clip != nullptr ? clip->Duration : 0;
            if (Engine::FrameDriver::Current() == nullptr || seconds <= 0) return Promise<>::Resolved();
            return Project::Utils::WaitSeconds(seconds);
        });
    };
    if (!isWinner) die(NexusBottom);
    if (!isOpponentWin) die(NexusTop);
}

void BattlegroundView::ResetNexuses() {
    for (NexusView* nexus : {&NexusBottom, &NexusTop}) {
        if (!nexus->NeedsReset) continue;
        // Cleared before queueing, so a second reset adds nothing until the nexus has died again.
        nexus->NeedsReset = false;
        nexus->Chain = nexus->Chain.Then([this, nexus] { return ShowNexus(*nexus); });
    }
}

void BattlegroundView::OnAnimationEvent(const std::string& eventName) {
    AnimationEvent = eventName;
    if (eventName == "ShowNexuses") ShowNexuses();
}

void BattlegroundView::StartIntro() {
    IntroSpeed = SkipIntro ? 100 : 1;
    IntroTrigger = _mode.FightMode == Logic::FightMode::Duel ? "Duel" : "Coop";
    LockedArea = false;
}

void BattlegroundView::OnEnable() {
    // A repeated call replaces the old bag before it subscribes, so the handlers do not run twice
    // per event.
    _subscriptions = std::make_unique<Platform::Reactive::CompositeDisposable>();
    auto& bag = *_subscriptions;
    Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
        NetPlayerEvent::RoundFinished,
        [this](const std::shared_ptr<Payloads::PlayerEndRoundData>& data) {
            if (data) OnRoundFinished(data->IsWinner, data->IsOpponentWin);
        })
        .AddTo(bag);
    Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
        NetPlayerEvent::BattleStarted, [this](const std::shared_ptr<Payloads::PlayerStartBattleData>&) { OnBattleStarted(); })
        .AddTo(bag);
    Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished, [this] { HidePlayerArea(); }).AddTo(bag);
    // A bought or dragged card hides the area too; their payloads belong to the session client,
    // which calls HidePlayerArea.
    Streams::Subscribe(UiEvent::TeammateCardBuy, [this] { HidePlayerArea(); }).AddTo(bag);
    Streams::Subscribe<float>(UiEvent::PlayOpponentFadeOut, [this](const float&) { LockedArea = false; }).AddTo(bag);
    Streams::Subscribe(UiEvent::StartIntro, [this] { StartIntro(); }).AddTo(bag);
    Streams::Subscribe(UiEvent::ResetNexuses, [this] { ResetNexuses(); }).AddTo(bag);
}

void BattlegroundView::OnBattleStarted() { PlayerArea = true; }

void BattlegroundView::OnDisable() { _subscriptions.reset(); }

}  // namespace ORV::Battle::Views
