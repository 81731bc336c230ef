#pragma once
// The battlefield picture of one unit (squad unit, fighting unit, mob, revealed opponent), as
// the headless client keeps it: which picture shows, its animation chain, the hit-point bar,
// the buff label, the colour looks written to the current renderer's material, sorting and the
// effects attached to it. The simulation drives it one way; what it reads back (the unit code,
// whether the main animation plays, animation lengths) never depends on what is drawn: lengths
// come from the same skeleton data the logic reads.
//
// One-shot clips wait in round frames during a fight, so every client resolves them on the same
// frame, and in rendered frames otherwise. Flashes, fades and the death run on the frame
// driver's routines; a view without a current renderer skips them and resolves at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/grid/squad_unit.h"
#include "battle/units/unit_view.h"
#include "battle/views/camera_state.h"
#include "battle/views/fx_pool.h"
#include "battle/views/unit_view_template.h"
#include "battle/views/view_material.h"
#include "platform/animation/animation_state.h"
#include "platform/engine/routine_runner.h"
#include "platform/math/vector3.h"

namespace ORV::Data {
class BattleSettings;
}
namespace ORV::Battle::Logic {
class BattleContext;
}

namespace ORV::Battle::Views {

class UnitView;

// One effect on a view, shared by every owner that asked for the same template.
class FxInstance final : public Logic::IUnitFx {
public:
    FxInstance(UnitView& view, std::string prefab, FxHandle fx, float timer)
        : Prefab(std::move(prefab)), Fx(fx), TimerValue(timer), _view(&view) {}
    bool RemoveOwner(std::uint32_t owner) override;
    bool HasOwners() const override { return !Owners.empty(); }
    float Timer() const override { return TimerValue; }
    void SetTimer(float seconds) override { TimerValue = seconds; }
    void Align() override;
    void PlayDisappear() override;

    std::string Prefab;
    std::vector<std::uint32_t> Owners{};
    FxHandle Fx;
    // The last duration set; -1 endless.
    float TimerValue = -1;

private:
    UnitView* _view;
};

struct UnitViewDeps {
    // Battle phase and round frame; none: every wait counts rendered frames.
    const Logic::BattleContext* Context = nullptr;
    // The field scale of the battle's mode; 1 without settings.
    const Data::BattleSettings* Settings = nullptr;
    FxPool* Fx = nullptr;
    // Hit points per bar division (game settings); 0 or less draws none.
    std::int32_t HpInCell = 0;
    // The battle camera; none, or one without a screen: bar marks stay where the bar puts them.
    const CameraState* Camera = nullptr;
    // Animation lengths as the simulation reads them, by card; absent: the front skeleton's.
    Logic::UnitSkeleton Durations{};
    // Skeleton data by resource path, for sub-unit pictures; absent or null: unchanged.
    std::function<UnitViewTemplate::Skeleton(std::string_view path)> LoadSkeleton{};
};

// Also the squad grid's picture of a placed unit.
class UnitView final : public Logic::IUnitView, public Grid::ISquadUnitView {
public:
    using Vector3 = Platform::Math::Vector3;
    using Color = Platform::Math::Color;

    // Offsets of the parts above the base sorting order.
    static constexpr std::int32_t AdditionalSortingGroupOrder = 20;
    static constexpr std::int32_t AdditionalMergeOrder = 5;
    static constexpr std::int32_t AdditionalShieldOrder = 5;
    static constexpr std::int32_t AdditionalDefClassOrder = 5;
    static constexpr std::int32_t AdditionalLabelOrder = 6;
    static constexpr std::int32_t AdditionalHPBackgroundOrder = 1;
    static constexpr std::int32_t AdditionalHPBarOrder = 2;
    static constexpr std::int32_t AdditionalHPDivOrder = 3;
    static constexpr std::int32_t AdditionalFxOrder = 6;
    static constexpr std::int32_t MinSortingOrder = -32758;
    static constexpr std::int32_t MaxSortingOrder = 32757;

    struct Picture {
        bool Active = false;
        bool HasRenderer = false;
        ViewRenderer Renderer{};
        UnitViewTemplate::Skeleton Skeleton{};
        Platform::Animation::AnimationState State{nullptr};
        float TimeScale = 1;
    };
    struct Label {
        bool Active = false;
        std::string Text{};
        Color TextColor = Color::White();
        float FontSize = 0;
        std::int32_t SortingOrder = 0;
    };
    enum class HpFill { None, Own, Opponent, Mob };

    UnitView(const UnitViewTemplate& look, UnitViewDeps deps);
    ~UnitView() override;
    UnitView(const UnitView&) = delete;
    UnitView& operator=(const UnitView&) = delete;

    // ---- life cycle
    void Init(const ServerData::Cards& card);
    void PreRelease() override;
    void Release() override;
    // Called when Release has deactivated the view (its pool takes it back).
    std::function<void(UnitView&)> OnReleased{};

    // ---- the simulation's interface
    void SetUniqId(std::int32_t id) override { UniqId = id; }
    void SetIsOpponent(bool opponent) override { IsOpponent = opponent; }
    void SetMaxHp(std::int32_t hp) override;
    void SetHp(std::int32_t hp) override;
    void SetBuffCount(std::int32_t count) override;
    void SetBuffFactor(float factor) override { BuffFactor = factor; }
    void SetMergeLevel(std::int32_t level) override { MergeLevel = level; }
    void ShowFace(Logic::UnitFace face, std::int32_t subunitsCount) override;
    void ShowMob() override;
    void ShowGhost();
    void PlayLoop(std::string_view name) override;
    void PlayDefaultIdle() { PlayLoop(_look.IdleAnimationName); }
    Platform::Promises::Promise<> PlayOnce(std::string_view name, std::int32_t limitFrames) override;
    Platform::Promises::Promise<> PlayTalent(const ServerData::CardTalents& talent, std::string_view name,
                                             std::int32_t limitFrames) override;
    // Frames of the sequence's one-shot clips; 0 for the name just applied or an unknown one.
    std::int32_t ApplyAnimSequence(std::string_view sequenceName) override;
    void LoadSubunitAnimations(const ServerData::Cards::SubunitAnimationData* record) override;
    void PlayIdleToWalk() override;
    void PlayLevelUp();
    void PlayDamageEffect() override;
    Platform::Promises::Promise<> PlayDeath();
    Platform::Promises::Promise<> PlayFadeOut() override { return PlayFade(true); }
    Platform::Promises::Promise<> PlayFadeIn() override { return PlayFade(false); }
    Platform::Promises::Promise<> PlayFxFadeOut(float duration) override { return PlayFxFade(0, duration); }
    Platform::Promises::Promise<> PlayFxFadeIn(float duration) override { return PlayFxFade(1, duration); }
    void FadeOut(float duration);
    void SetAnimationSpeed(float speed) override;
    void SetSortingOrder(std::int32_t order) override;
    void SetPosition(Vector3 position) override { Position = position; }
    float Y() const override { return Position.Y; }
    void SetGhostly(bool on) override { SetGhostlyEnabled(on); }
    void SetGhostlyEnabled(bool on);
    void SetIsMovable(bool movable);
    void ClearEffects() override { ClearFx(); }
    void ClearFx();
    void AddFx(std::string_view fxTemplate, std::uint32_t owner, float duration) override;
    std::size_t FxCount() const override { return FxInstances.size(); }
    Logic::IUnitFx& FxAt(std::size_t index) override { return *FxInstances[index]; }
    void RemoveFxAt(std::size_t index) override;
    void SetAdditionalInfo(std::string_view text) override { AdditionalInfo = std::string(text); }
    void SetDebugLabel(std::string_view text) override { DebugValueLabel.Text = std::string(text); }
    bool IsMainAnimationPlaying() const override;
    std::string GetCode() const override;
    std::string IdleAnimationName() const override { return _look.IdleAnimationName; }
    std::string WalkAnimationName() const override { return _look.WalkAnimationName; }
    std::string AttackAnimationName() const override { return _look.AttackAnimationName; }
    // Seconds, the numbers the simulation waits on whatever picture shows.
    float GetAnimationDuration(std::string_view name) const;

    // ---- material values of the current renderer
    void SetFillColor(Color color);
    void SetFillPhase(float value);
    void SetAlpha(float value);
    void UpdateMaterial();
    void SetNormalizedHp(float fraction) { HpScaleX = fraction; }

    // The unit code and the developer text beside it; empty for a view without an id.
    std::string DeveloperLabelText() const;
    const UnitViewTemplate& Look() const { return _look; }
    FxPool* Effects() const { return _deps.Fx; }
    bool IsShown() const { return _active; }

    // ---- public state
    std::int32_t UniqId = -1;
    const ServerData::Cards* Card = nullptr;
    bool IsOpponent = false;
    std::vector<std::unique_ptr<FxInstance>> FxInstances{};
    Vector3 MaxScale{1, 1, 1};
    Vector3 Scale{1, 1, 1};
    Vector3 Position{};
    bool IsMovable = true;
    std::int32_t MergeLevel = 0;
    std::int32_t BuffCount = -1;
    float BuffFactor = 1;
    std::string AdditionalInfo{};

    Picture Front;
    Picture Back;
    Picture Ghost;
    Picture* MainAnimation = nullptr;
    // The current renderer; null before a picture is chosen.
    ViewRenderer* Renderer = nullptr;

    bool ShieldContainerActive = false;
    float ShieldContainerX = 0;
    bool ShieldBlue = false;
    bool ShieldRed = false;
    std::int32_t ShieldOrder = 0;
    std::int32_t DefClassOrder = 0;
    bool HpBarRoot = false;
    HpFill HpBarFill = HpFill::None;
    Color HpTextColor = Color::White();
    float HpScaleX = 1;
    std::int32_t HpBarBgOrder = 0;
    std::int32_t HpBarOrder = 0;
    // Local x of each divider mark, on a whole even screen pixel when the camera has a screen.
    std::vector<float> HpDividers{};
    // Local x scale of every mark: two pixels wide where one snapped.
    float HpDividerScaleX = 1;
    std::int32_t HpDividerOrder = 0;
    Label HpValueLabel;
    Label BuffCountLabel;
    Label GhostBuffCountLabel;
    Label DebugValueLabel;
    bool GhostlyEffectActive = false;
    Vector3 GhostlyEffectScale{1, 1, 1};
    bool MergeAnimationActive = false;
    std::int32_t MergeOrder = 0;
    bool LevelUpActive = false;
    bool IdleToWalkActive = false;

private:
    friend class FxInstance;

    void UpdateHpBar();
    float SnapToPixel(float localX) const;
    Platform::Promises::Promise<> PlayFade(bool out);
    Platform::Promises::Promise<> PlayFxFade(float to, float duration);
    void ApplyFade(float value);
    void ScaleEffects(float value);
    Platform::Promises::Promise<> WaitFrames(std::int32_t frames) const;
    // The chain's turn of a one-shot or a looping clip.
    Platform::Promises::Promise<> StartOnce(std::string_view clip, std::int32_t limitFrames);
    void StartLoop(std::string_view clip);
    const Platform::Animation::AnimationInfo* FindClip(std::string_view name) const;
    float FieldScale() const;
    void StopRoutine(Platform::Engine::RoutineId& id);
    Platform::Engine::RoutineId StartRoutine(Platform::Engine::Routine routine);
    static float CurveLength(const Platform::Animation::AnimationCurve& curve);
    void ReturnFx(FxInstance& instance);

    Platform::Engine::Routine AnimateRoutine();
    Platform::Engine::Routine DamageRoutine();
    Platform::Engine::Routine DeathRoutine(Platform::Promises::Promise<> promise, float fromPhase);
    Platform::Engine::Routine FadeRoutine(float from, float to, Platform::Promises::Promise<> promise);
    Platform::Engine::Routine FxFadeRoutine(float from, float to, float duration, Platform::Promises::Promise<> promise);
    Platform::Engine::Routine AlphaRoutine(float duration);
    Platform::Engine::Routine OverlayRoutine(float seconds, std::int32_t number, bool levelUp);

    const UnitViewTemplate& _look;
    UnitViewDeps _deps;
    bool _active = true;
    std::int32_t _maxHp = 0;
    std::int32_t _currentHp = 0;
    std::int32_t _levelUpAnimationNumber = 0;
    float _lastAlphaValue = 1;
    float _lastFillPhase = 0;
    Color _lastFillColor = Color::White();
    std::string _lastAppliedSequence{};
    Platform::Promises::Promise<> _mainAnimPromise = Platform::Promises::Promise<>::Resolved();
    std::optional<Platform::Promises::Promise<>> _deathPromise{};
    bool _isGhostly = false;
    bool _mainAnimationLoop = false;
    std::string _lastAnimationName{};
    bool _lastAnimationLoop = false;
    float _fxFadeValue = 1;
    // Bumped at Init and release: chain links of an earlier unit do nothing.
    std::uint32_t _generation = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Platform::Engine::RoutineId _animateRoutine = 0;
    Platform::Engine::RoutineId _damageRoutine = 0;
    Platform::Engine::RoutineId _deathRoutine = 0;
    Platform::Engine::RoutineId _fadeRoutine = 0;
    Platform::Engine::RoutineId _fxFadeRoutine = 0;
    Platform::Engine::RoutineId _alphaRoutine = 0;
    Platform::Engine::RoutineId _overlayRoutine = 0;
    Platform::Engine::RoutineId _idleToWalkRoutine = 0;
};

}  // namespace ORV::Battle::Views
