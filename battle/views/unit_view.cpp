/*
 * Drives one unit's picture in a battle: which face shows, its clips, hit point bar, tint, sorting
 * and effects. Init readies the view for a card, ShowFace picks the skeleton that clips play on,
 * and Release hands the view back for another use. One-shot clips and loops queue on a single
 * promise chain, and a generation number makes links queued in an earlier use do nothing. Tint and
 * alpha are remembered in the view and copied to a picture when it becomes the shown one. Timed
 * looks run as coroutines on the current frame driver, each under its own id, where 0 means not
 * running.
 */
#include "battle/views/unit_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/logic/battle_context.h"
#include "battle/logic/frames.h"
#include "core/events/streams.h"
#include "core/utils/waits.h"
#include "data/facts/battle_settings.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"

namespace ORV::Battle::Views {

using Platform::Promises::Promise;
using Platform::Engine::Routine;
using Platform::Engine::RoutineId;
namespace Engine = Platform::Engine;

namespace {

const Platform::Math::Color Red{1, 0, 0, 1};
const Platform::Math::Color Green{0, 1, 0, 1};
const Platform::Math::Color Grey{0.5f, 0.5f, 0.5f, 1};

Platform::Math::Vector3 Times(Platform::Math::Vector3 v, float k) { return {v.X * k, v.Y * k, v.Z * k}; }

// Listeners get the view as the logic's unit interface, so the pointer is cast before it is
// raised.
void RaiseSound(BattleSoundEvent cue, UnitView& view) {
    Modules::Streams::Core::Streams::Raise(cue, static_cast<Logic::IUnitView*>(&view));
}

}  // namespace

// ---- FxInstance

bool FxInstance::RemoveOwner(std::uint32_t owner) {
    // False means the owner was not on the list. One erase is enough, because AddFx lists an owner
    // once.
    auto it = std::find(Owners.begin(), Owners.end(), owner);
    if (it == Owners.end()) return false;
    Owners.erase(it);
    return true;
}

// Copies the view's place and current fade onto the pooled effect. The handle is looked up on each
// call, as the pool may no longer have an effect for it.
void FxInstance::Align() {
    if (_view->Effects() == nullptr) return;
    if (PooledFx* fx = _view->Effects()->Get(Fx)) {
        fx->Position = _view->Position;
        fx->Scale = Times(_view->MaxScale, _view->_fxFadeValue);
    }
}

void FxInstance::PlayDisappear() {
    // Headless: the disappear clip has no length, the effect goes back at once.
    if (_view->Effects() != nullptr) _view->Effects()->Return(Fx);
    // Forget the handle: the effect belongs to the pool again, and Align must not move it from
    // here.
    Fx = {};
}

// ---- life cycle

UnitView::UnitView(const UnitViewTemplate& look, UnitViewDeps deps) : _look(look), _deps(std::move(deps)) {
    Front.HasRenderer = look.HasFront;
    Back.HasRenderer = look.HasBack;
    Ghost.HasRenderer = look.HasGhost;
    Front.Skeleton = look.FrontSkeleton;
    Back.Skeleton = look.BackSkeleton;
    for (Picture* picture : {&Front, &Back, &Ghost}) picture->Renderer.SortingLayer = "Units";
    Front.State = Platform::Animation::AnimationState(Front.Skeleton);
    Back.State = Platform::Animation::AnimationState(Back.Skeleton);
    // MaxScale is the full size in this fight mode; death and fades multiply it by a factor and
    // store the result in Scale, so the full size is never lost.
    MaxScale = Times({1, 1, 1}, FieldScale());
    Scale = MaxScale;
}

UnitView::~UnitView() {
    *_alive = false;
    // The coroutines run on this object, and AnimateRoutine never ends by itself, so they must be
    // stopped before the members go.
    StopRoutine(_animateRoutine);
    StopRoutine(_damageRoutine);
    StopRoutine(_deathRoutine);
    StopRoutine(_fadeRoutine);
    StopRoutine(_fxFadeRoutine);
    StopRoutine(_alphaRoutine);
    StopRoutine(_overlayRoutine);
    StopRoutine(_idleToWalkRoutine);
    ClearFx();
}

// Without settings, context or an entry for the fight mode the scale is 1, so a view can be built
// without a battle.
float UnitView::FieldScale() const {
    if (_deps.Settings == nullptr || _deps.Context == nullptr) return 1;
    const auto* info = _deps.Settings->GetFightModeInfo(_deps.Context->FightMode());
    return info != nullptr ? info->FieldScale : 1;
}

// Clears what the last use left behind. Afterwards no face is shown and MainAnimation is null, so
// clip requests do nothing until ShowFace is called.
void UnitView::Init(const ServerData::Cards& card) {
    // Clips still queued from the previous card compare this number when their turn comes and drop
    // out.
    ++_generation;
    _active = true;
    _lastAppliedSequence.clear();
    Card = &card;
    SetNormalizedHp(1);
    // Must come before MainAnimation is cleared below, as the speed is kept on the picture itself.
    if (MainAnimation != nullptr) MainAnimation->TimeScale = 1;
    BuffCountLabel.SortingOrder = 10;
    MaxScale = Times({1, 1, 1}, FieldScale());
    Scale = MaxScale;
    MergeAnimationActive = false;
    Front.Renderer.Material.FillPhase = 0;
    Back.Renderer.Material.FillPhase = 0;
    for (Picture* picture : {&Front, &Back}) {
        picture->State.ClearTrack(0);
        picture->Active = false;
    }
    Ghost.Active = false;
    ShieldContainerActive = false;
    BuffCountLabel.Active = false;
    ShieldBlue = false;
    ShieldRed = false;
    MainAnimation = nullptr;
    Renderer = nullptr;
    _lastAnimationName.clear();
    _lastAnimationLoop = false;
    _mainAnimationLoop = false;
    // An already resolved chain lets the first clip of the new use start at once.
    _mainAnimPromise = Promise<>::Resolved();
    const bool hideHp = card.ViewOptions != nullptr && card.ViewOptions->HideHp;
    HpBarRoot = !hideHp;
    ShieldContainerX = hideHp ? 0 : _look.ShieldOffsetX;
    StopRoutine(_damageRoutine);
    StopRoutine(_deathRoutine);
    _deathPromise.reset();
    IsMovable = true;
    // Renderer is null here, so this and the ghostly reset change just the remembered values;
    // ShowFace copies them to the picture through UpdateMaterial.
    SetFillPhase(0);
    SetGhostlyEnabled(false);
    LevelUpActive = false;
}

void UnitView::PreRelease() {
    ClearFx();
    StopRoutine(_damageRoutine);
    StopRoutine(_deathRoutine);
    SetAnimationSpeed(1);
    SetGhostlyEnabled(false);
}

// The callback comes last, so whoever receives the view finds it inactive, its effects let go and
// its queued clips outdated.
void UnitView::Release() {
    PreRelease();
    ++_generation;
    _active = false;
    if (OnReleased) OnReleased(*this);
}

// ---- pictures

void UnitView::ShowFace(Logic::UnitFace face, std::int32_t subunitsCount) {
    // Shows the front for an opponent's unit and the back for an own one, with bar, shield and
    // text colour to match. The clip on the old picture is carried over by name and started from
    // its beginning on the new one. A face other than these two throws before anything is changed.
    if (face != Logic::UnitFace::Front && face != Logic::UnitFace::Back) {
        throw std::invalid_argument("Face is unsupported: " + std::to_string(static_cast<std::int32_t>(face)));
    }
    std::string name;
    bool loop = false;
    if (MainAnimation != nullptr) {
        if (const auto* entry = MainAnimation->State.GetCurrent(0)) {
            name = entry->AnimationName;
            loop = entry->Loop;
        }
        MainAnimation->State.ClearTrack(0);
    }
    const bool front = face == Logic::UnitFace::Front;
    Front.Active = front;
    Back.Active = !front;
    Ghost.Active = false;
    HpBarFill = front ? HpFill::Opponent : HpFill::Own;
    ShieldBlue = !front;
    ShieldRed = front;
    HpTextColor = front ? Red : Green;
    MainAnimation = front ? &Front : &Back;
    Renderer = MainAnimation->HasRenderer ? &MainAnimation->Renderer : nullptr;
    // The new picture has its own track, so the last request is forgotten; otherwise PlayLoop
    // could take a repeated loop name for one already asked for.
    _lastAnimationName.clear();
    _lastAnimationLoop = false;
    if (!name.empty()) MainAnimation->State.SetAnimation(0, name, loop);
    UpdateMaterial();
    // One routine serves both faces, since it reads MainAnimation afresh each frame; the check
    // keeps a second call from updating clips at double speed.
    if (_animateRoutine == 0) _animateRoutine = StartRoutine(AnimateRoutine());

    if (Card == nullptr) return;
    // A negative count stands for the card's full number. A card of one subunit, or a count of
    // zero, keeps the skeleton it has.
    if (subunitsCount < 0) subunitsCount = Card->SubunitsNumber;
    if (Card->SubunitsNumber > 1 && subunitsCount > 0) {
        const ServerData::Cards::SubunitAnimationData* record = nullptr;
        for (const auto& entry : Card->SubunitsAnimations) {
            if (entry && entry->SubunitsCount == subunitsCount) {
                record = entry.get();
                break;
            }
        }
        LoadSubunitAnimations(record);
    }
}

// Swaps in the skeleton drawn for this many subunits. With no record it logs an error and keeps
// the old one, as it does silently when the loader is unset or returns nothing.
void UnitView::LoadSubunitAnimations(const ServerData::Cards::SubunitAnimationData* record) {
    if (record == nullptr) {
        Platform::Log::Error("#" + GetCode() + "# Incorrect SubunitAnimationData");
        return;
    }
    if (!_deps.LoadSkeleton) return;
    for (auto [picture, path] : {std::pair{&Front, &record->FrontAnimation}, std::pair{&Back, &record->BackAnimation}}) {
        // The hidden face is skipped and keeps its skeleton; ShowFace comes back here when that
        // face is shown.
        if (!picture->Active || !picture->Skeleton) continue;
        if (auto data = _deps.LoadSkeleton(*path)) {
            picture->Skeleton = std::move(data);
            // An animation state is built from one skeleton, so a new skeleton needs a new state.
            picture->State = Platform::Animation::AnimationState(picture->Skeleton);
        }
    }
}

// The ghost is a still picture: with MainAnimation null, FindClip finds nothing and PlayOnce and
// PlayLoop start no clip.
void UnitView::ShowGhost() {
    Front.Active = false;
    Back.Active = false;
    Ghost.Active = true;
    HpTextColor = Red;
    ShieldContainerActive = false;
    HpBarRoot = false;
    BuffCountLabel.Active = false;
    MainAnimation = nullptr;
    Renderer = Ghost.HasRenderer ? &Ghost.Renderer : nullptr;
    UpdateMaterial();
}

void UnitView::ShowMob() {
    HpBarFill = HpFill::Mob;
    HpTextColor = Grey;
    ShieldContainerActive = false;
    Renderer = Front.HasRenderer ? &Front.Renderer : nullptr;
    UpdateMaterial();
}

// ---- hit points and counters

void UnitView::SetMaxHp(std::int32_t hp) {
    // A new maximum also refills the current value, so a damaged unit needs SetMaxHp first and
    // SetHp after it. In the other order the SetHp value is overwritten.
    if (hp == _maxHp) return;
    _maxHp = hp;
    _currentHp = hp;
    UpdateHpBar();
}

void UnitView::SetHp(std::int32_t hp) {
    if (hp == _currentHp) return;
    _currentHp = hp;
    UpdateHpBar();
}

void UnitView::UpdateHpBar() {
    // Guards the division below, and leaves the bar alone until a maximum is known.
    if (_maxHp <= 0) return;
    SetNormalizedHp(static_cast<float>(_currentHp) / static_cast<float>(_maxHp));
    HpValueLabel.Text = std::to_string(_currentHp) + "/" + std::to_string(_maxHp);
    HpDividers.clear();
    // No bar divisions without a size for one.
    if (_deps.HpInCell <= 0) return;
    std::int32_t count = _maxHp / _deps.HpInCell;
    // A mark on the bar's very end is dropped. With cells of 300, 1000 points give 3 marks, at
    // 300, 600 and 900; 900 points divide evenly and give 2, at 300 and 600.
    if (_maxHp % _deps.HpInCell <= 0) --count;
    const float cells = static_cast<float>(_maxHp) / static_cast<float>(_deps.HpInCell);
    for (std::int32_t i = 1; i <= count; ++i) {
        HpDividers.push_back(SnapToPixel(_look.HpBarWidth / cells * static_cast<float>(i)));
    }
    HpDividerScaleX = 2;
}

// A mark between two pixels blurs; on an even pixel the two-wide mark covers whole ones.
float UnitView::SnapToPixel(float localX) const {
    // Goes from the bar's local x to world, then to screen, rounds there and comes back the same
    // way. A screen x of 101.4 rounds to 101, which is odd, and so becomes 102.
    const CameraState* camera = _deps.Camera;
    // A view shrunk to nothing along x has no local place for a pixel.
    if (camera == nullptr || !camera->HasScreen() || Scale.X == 0) return localX;
    const Vector3 holder = _look.HpDividersPosition;
    const Vector3 world{Position.X + Scale.X * (holder.X + localX), Position.Y + Scale.Y * holder.Y,
                        Position.Z + Scale.Z * holder.Z};
    Vector3 screen = camera->WorldToScreenPoint(world);
    float x = Platform::Math::Mathf::Round(screen.X);
    if (x > 0 && std::fmod(x, 2.0f) == 1.0f) x += 1;
    screen.X = x;
    screen.Z = 0;
    const float snapped = (camera->ScreenToWorldPoint(screen).X - Position.X) / Scale.X - holder.X;
    // A camera projection that yields infinity or NaN must not reach the divider list, so the
    // unsnapped place is used.
    return std::isfinite(snapped) ? snapped : localX;
}

void UnitView::SetBuffCount(std::int32_t count) {
    BuffCount = count;
    // The ghost has a label of its own, which keeps its colour; the other label is coloured by
    // side. Font size grows with the count: a base of 20 and a step of 2 give 26 for a count of 3.
    Label& label = Ghost.Active ? GhostBuffCountLabel : BuffCountLabel;
    label.Active = count > 0;
    if (count <= 0) return;
    label.Text = std::to_string(count);
    if (!Ghost.Active) label.TextColor = IsOpponent ? _look.OpponentBuffColor : _look.TeamBuffColor;
    label.FontSize = _look.BuffCountSizeBase + _look.BuffCountSizeByCount * static_cast<float>(count);
}

// Shares fill colour and phase with SetGhostlyEnabled and the damage, death and fade effects;
// whichever wrote last is what shows.
void UnitView::SetIsMovable(bool movable) {
    IsMovable = movable;
    if (movable) {
        SetFillPhase(0);
    } else {
        SetFillColor(_look.StationaryEffectColor);
        SetFillPhase(_look.StationaryEffectPhase);
    }
}

// Sets alpha, colour and phase together from the flag, so calling it again with _isGhostly
// restores the resting look after an effect has painted over it.
void UnitView::SetGhostlyEnabled(bool on) {
    _isGhostly = on;
    GhostlyEffectActive = on && _look.HasGhostlyEffect;
    SetAlpha(on ? _look.GhostlyEffectAlpha : 1);
    SetFillColor(on ? _look.GhostlyEffectColor : Color::White());
    SetFillPhase(on ? _look.GhostlyEffectPhase : 0);
}

void UnitView::SetAnimationSpeed(float speed) {
    if (MainAnimation != nullptr) MainAnimation->TimeScale = speed;
}

void UnitView::SetSortingOrder(std::int32_t order) {
    if (Card != nullptr && Card->ViewOptions != nullptr) {
        using Sorting = ServerData::Cards::ViewOptionsStruct::SortingTypesE;
        // The card's shift is added before the clamp, so a Top or Bottom unit still stays inside
        // its sorting group's range. The group offset is added after the clamp, or it would be cut
        // off.
        if (Card->ViewOptions->SortingType == Sorting::Top) order += 2500;
        if (Card->ViewOptions->SortingType == Sorting::Bottom) order -= 5000;
    }
    const std::int32_t a = std::clamp(order, MinSortingOrder, MaxSortingOrder) +
                           _look.AdditionalSortingGroup * AdditionalSortingGroupOrder;
    if (_deps.Fx != nullptr) {
        for (const auto& instance : FxInstances) {
            // Applies to effects attached now; one added later gets this order at the next call.
            if (PooledFx* fx = _deps.Fx->Get(instance->Fx)) fx->SortingOrder = a + AdditionalFxOrder;
        }
    }
    for (Picture* picture : {&Front, &Back, &Ghost}) picture->Renderer.SortingOrder = a;
    MergeOrder = a + AdditionalMergeOrder;
    ShieldOrder = a + AdditionalShieldOrder;
    DefClassOrder = a + AdditionalDefClassOrder;
    BuffCountLabel.SortingOrder = a + AdditionalLabelOrder;
    HpBarBgOrder = a + AdditionalHPBackgroundOrder;
    HpBarOrder = a + AdditionalHPBarOrder;
    HpValueLabel.SortingOrder = a + AdditionalHPBarOrder;
    DebugValueLabel.SortingOrder = a + AdditionalHPBarOrder;
    HpDividerOrder = a + AdditionalHPDivOrder;
}

// ---- the animation chain

const Platform::Animation::AnimationInfo* UnitView::FindClip(std::string_view name) const {
    if (MainAnimation == nullptr || !MainAnimation->Skeleton) return nullptr;
    return MainAnimation->Skeleton->FindAnimation(name);
}

// Resolved at once for a count of zero or less, or when no frame driver exists to wait on.
Promise<> UnitView::WaitFrames(std::int32_t frames) const {
    if (frames <= 0 || Engine::FrameDriver::Current() == nullptr) return Promise<>::Resolved();
    const Logic::BattleContext* context = _deps.Context;
    if (context != nullptr && context->BattlePhase.Value() == Logic::BattlePhase::RoundFight) {
        // During the round fight the wait counts simulation frames: 30 frames asked at round frame
        // 100 end once the frame reaches 130, however many engine frames that takes. In other
        // phases it counts engine frames. The condition keeps the raw context pointer, so the
        // context must outlive the wait.
        const std::int32_t target = context->Round.Frame + frames;
        return Project::Utils::WaitForCondition([context, target] { return context->Round.Frame >= target; });
    }
    return Project::Utils::WaitFrames(frames);
}

Promise<> UnitView::PlayOnce(std::string_view name, std::int32_t limitFrames) {
    // An unknown clip adds nothing, yet the caller still gets the chain and so waits for what was
    // queued before.
    if (FindClip(name) == nullptr) return _mainAnimPromise;
    _lastAnimationName = std::string(name);
    _lastAnimationLoop = false;
    // A chain with nothing left to wait for takes the clip at once, without a link.
    if (_mainAnimPromise.IsResolved()) {
        _mainAnimPromise = StartOnce(name, limitFrames);
        return _mainAnimPromise;
    }
    std::weak_ptr<bool> alive = _alive;
    _mainAnimPromise = _mainAnimPromise.Then(
        [this, alive, generation = _generation, clip = std::string(name), limitFrames]() -> Promise<> {
            // The alive check must come first: the generation is read through this, which is gone
            // once the view is destroyed.
            if (alive.expired() || generation != _generation) return Promise<>::Resolved();
            return StartOnce(clip, limitFrames);
        });
    return _mainAnimPromise;
}

Promise<> UnitView::StartOnce(std::string_view clip, std::int32_t limitFrames) {
    // Looked up again because a queued clip may start after the face or skeleton has changed.
    const auto* info = FindClip(clip);
    if (info == nullptr) return Promise<>::Resolved();
    MainAnimation->State.SetAnimation(0, clip, false);
    _mainAnimationLoop = false;
    std::int32_t frames = Logic::SecondsToFrames(info->Duration);
    // The limit can shorten the wait but not lengthen it: a 45-frame clip with a limit of 30 holds
    // the chain for 30 frames, and with a limit of 0 for the full 45.
    if (limitFrames > 0) frames = std::min(frames, limitFrames);
    return WaitFrames(frames);
}

void UnitView::PlayLoop(std::string_view name) {
    if (FindClip(name) == nullptr) return;
    const auto* current = MainAnimation->State.GetCurrent(0);
    // Two repeats are ignored: the loop that is already on the track, and the loop that was asked
    // for last and may still be queued. Restarting either would make the picture jump to its first
    // pose.
    if (_mainAnimationLoop && current != nullptr && current->AnimationName == name) return;
    if (_lastAnimationLoop && _lastAnimationName == name) return;
    _lastAnimationName = std::string(name);
    _lastAnimationLoop = true;
    if (_mainAnimPromise.IsResolved()) {
        StartLoop(name);
        return;
    }
    // The loop waits for the clips before it but adds no wait of its own, so a later PlayOnce can
    // replace it without waiting for an end that never comes.
    std::weak_ptr<bool> alive = _alive;
    _mainAnimPromise = _mainAnimPromise.Then([this, alive, generation = _generation, clip = std::string(name)] {
        if (alive.expired() || generation != _generation) return;
        StartLoop(clip);
    });
}

void UnitView::StartLoop(std::string_view clip) {
    if (FindClip(clip) == nullptr) return;
    MainAnimation->State.SetAnimation(0, clip, true);
    _mainAnimationLoop = true;
}

Promise<> UnitView::PlayTalent(const ServerData::CardTalents&, std::string_view name, std::int32_t limitFrames) {
    if (MainAnimation == nullptr) return Promise<>::Resolved();
    return PlayOnce(name, limitFrames);
}

// Queues the named sequence and returns how many frames its one-shot clips last. Asking for the
// same name twice in a row plays nothing and returns 0; Init clears the memory of it.
std::int32_t UnitView::ApplyAnimSequence(std::string_view sequenceName) {
    if (sequenceName == _lastAppliedSequence) return 0;
    _lastAppliedSequence = std::string(sequenceName);
    const UnitAnimationSequence* sequence = nullptr;
    for (const auto& s : _look.AnimationSequences) {
        if (s.Name == sequenceName) {
            sequence = &s;
            break;
        }
    }
    if (sequence == nullptr) return 0;
    std::int32_t frames = 0;
    if (MainAnimation != nullptr) {
        float seconds = 0;
        for (const auto& step : sequence->Animations) {
            // Loops have no end and do not count. Clips of 0.5 and 0.25 seconds around a loop give
            // 0.75 seconds, converted to frames once, after the sum.
            if (step.Loop) continue;
            if (const auto* clip = FindClip(step.Name)) seconds += clip->Duration;
        }
        frames = Logic::SecondsToFrames(seconds);
    }
    for (const auto& step : sequence->Animations) {
        if (step.Loop) {
            PlayLoop(step.Name);
        } else {
            (void)PlayOnce(step.Name, 0);
        }
    }
    return frames;
}

bool UnitView::IsMainAnimationPlaying() const {
    if (MainAnimation == nullptr) return false;
    const auto* entry = MainAnimation->State.GetCurrent(0);
    // A loop counts as playing for as long as it is on the track; a one-shot clip until it
    // completes.
    return entry != nullptr && (entry->Loop || !entry->IsComplete());
}

float UnitView::GetAnimationDuration(std::string_view name) const {
    // Durations supplied from outside win over the picture's own, so timing need not depend on a
    // loaded skeleton. The fallback reads the front skeleton whichever face is shown.
    if (_deps.Durations && Card != nullptr) return _deps.Durations(*Card, name);
    if (!Front.Skeleton) return 0;
    const auto* clip = Front.Skeleton->FindAnimation(name);
    return clip != nullptr ? clip->Duration : 0;
}

// Up to three letters of the card's technical name, a minus for a negative id, then at least three
// digits, in upper case: "knight" with id 7 gives KNI007, with id -12 KNI-012.
std::string UnitView::GetCode() const {
    std::string code = Card != nullptr ? Card->TechnicalName.substr(0, 3) : std::string();
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", std::abs(UniqId));
    if (UniqId < 0) code += "-";
    code += digits;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string UnitView::DeveloperLabelText() const {
    if (UniqId <= 0) return {};
    return GetCode() + " " + AdditionalInfo;
}

// ---- material values

void UnitView::SetFillColor(Color color) {
    // Remembered even with no picture shown; UpdateMaterial applies the value once there is one.
    // The phase and alpha setters work the same way.
    _lastFillColor = color;
    if (Renderer != nullptr) Renderer->Material.FillColor = color;
}

void UnitView::SetFillPhase(float value) {
    _lastFillPhase = value;
    if (Renderer != nullptr) Renderer->Material.FillPhase = value;
}

void UnitView::SetAlpha(float value) {
    _lastAlphaValue = value;
    if (Renderer != nullptr) Renderer->Material.Alpha = value;
}

void UnitView::UpdateMaterial() {
    if (Renderer == nullptr) return;
    Renderer->Material = {_lastFillPhase, _lastFillColor, _lastAlphaValue};
}

// ---- effects

void UnitView::AddFx(std::string_view fxTemplate, std::uint32_t owner, float duration) {
    if (fxTemplate.empty() || _deps.Fx == nullptr) return;
    for (auto& instance : FxInstances) {
        // A template is shown once per view; further requests join its owners and adjust its time.
        if (instance->Prefab != fxTemplate) continue;
        if (std::find(instance->Owners.begin(), instance->Owners.end(), owner) == instance->Owners.end()) {
            instance->Owners.push_back(owner);
        }
        PooledFx* fx = _deps.Fx->Get(instance->Fx);
        float timer = -1;
        if (!std::isnan(duration)) {
            // NaN means no time limit, stored as -1. Zero or less keeps the running countdown. A
            // positive duration is compared with the last time set, not with what is left of it:
            // after 2 seconds, asking for 1.5 sets 2 again, while 3 sets 3.
            timer = duration <= 0 ? (fx != nullptr ? fx->Countdown : instance->TimerValue)
                                  : std::max(instance->TimerValue, duration);
        }
        instance->TimerValue = timer;
        if (fx != nullptr) fx->Countdown = timer;
        return;
    }
    FxHandle handle = _deps.Fx->Take(fxTemplate);
    PooledFx* fx = _deps.Fx->Get(handle);
    if (fx == nullptr) return;
    if (std::isnan(duration)) {
        fx->Countdown = -1;
    } else if (duration > 0) {
        // With zero or less the countdown the pool gave the effect stays.
        fx->Countdown = duration;
    }
    fx->Position = Position;
    // An effect added in the middle of a fade starts at the fade's current size, level with the
    // others.
    fx->Scale = Times(MaxScale, _fxFadeValue);
    auto instance = std::make_unique<FxInstance>(*this, std::string(fxTemplate), handle, fx->Countdown);
    instance->Owners.push_back(owner);
    FxInstances.push_back(std::move(instance));
}

void UnitView::ReturnFx(FxInstance& instance) {
    if (_deps.Fx != nullptr) _deps.Fx->Return(instance.Fx);
    instance.Fx = {};
}

void UnitView::ClearFx() {
    for (auto& instance : FxInstances) {
        instance->Owners.clear();
        // A timed effect finishes its own countdown in the pool.
        if (instance->TimerValue <= 0) ReturnFx(*instance);
    }
    FxInstances.clear();
}

// Erases the record alone, without calling ReturnFx. Later entries move down by one, so a loop
// that removes by index must allow for that.
void UnitView::RemoveFxAt(std::size_t index) {
    if (index >= FxInstances.size()) return;
    FxInstances.erase(FxInstances.begin() + static_cast<std::ptrdiff_t>(index));
}

void UnitView::ScaleEffects(float value) {
    if (_deps.Fx == nullptr) return;
    for (const auto& instance : FxInstances) {
        if (PooledFx* fx = _deps.Fx->Get(instance->Fx)) fx->Scale = Times(MaxScale, value);
    }
}

// ---- routines

RoutineId UnitView::StartRoutine(Routine routine) {
    Engine::FrameDriver* driver = Engine::FrameDriver::Current();
    // Without a driver the routine is not started, and the 0 returned reads as not running.
    return driver != nullptr ? driver->Routines().Start(std::move(routine)) : 0;
}

void UnitView::StopRoutine(RoutineId& id) {
    if (id == 0) return;
    if (Engine::FrameDriver* driver = Engine::FrameDriver::Current()) driver->Routines().Stop(id);
    // Clearing the id makes a second stop harmless, which lets callers stop without asking whether
    // the routine runs.
    id = 0;
}

// The last key's time. An empty curve gives 0, so the effect loops are skipped, nothing is divided
// by a zero length, and the end values apply at once.
float UnitView::CurveLength(const Platform::Animation::AnimationCurve& curve) {
    return curve.Keys().empty() ? 0 : curve.Keys().back().Time;
}

Routine UnitView::AnimateRoutine() {
    for (;;) {
        co_yield Engine::NextFrame();
        if (MainAnimation != nullptr) MainAnimation->State.Update(Engine::Time::DeltaTime() * MainAnimation->TimeScale);
    }
}

void UnitView::PlayDamageEffect() {
    StopRoutine(_damageRoutine);
    // Needs a renderer on both faces; without them there is neither flash nor hit sound.
    if (!Front.HasRenderer || !Back.HasRenderer) return;
    SetFillColor(_look.DamageEffectColor);
    RaiseSound(BattleSoundEvent::Hit, *this);
    _damageRoutine = StartRoutine(DamageRoutine());
}

Routine UnitView::DamageRoutine() {
    const float length = CurveLength(_look.DamageEffectCurve);
    float elapsed = 0;
    while (elapsed < length) {
        SetFillPhase(_look.DamageEffectCurve.Evaluate(elapsed));
        co_yield Engine::NextFrame();
        // Unscaled time: the flash keeps its length when the engine's time scale changes.
        elapsed += Engine::Time::UnscaledDeltaTime();
    }
    SetFillPhase(0);
    // The flash replaced the fill colour, so the ghostly or plain look is put back.
    SetGhostlyEnabled(_isGhostly);
    _damageRoutine = 0;
}

Promise<> UnitView::PlayDeath() {
    // A second call during a running death joins it, without a restart or a second sound.
    if (_deathPromise) return *_deathPromise;
    StopRoutine(_damageRoutine);
    PlayDefaultIdle();
    StopRoutine(_deathRoutine);
    Promise<> promise;
    _deathPromise = promise;
    if (Renderer != nullptr && Engine::FrameDriver::Current() != nullptr) {
        // Read before the phase is reset on the next line, so the death tint continues from what
        // was showing.
        const float from = Renderer->Material.FillPhase;
        SetFillPhase(0);
        SetFillColor(_look.DeathEffectColor);
        _deathRoutine = StartRoutine(DeathRoutine(promise, from));
    } else {
        // Nothing to animate: the unit's removal must not wait on a picture.
        _deathPromise.reset();
        promise.Resolve();
    }
    RaiseSound(BattleSoundEvent::Death, *this);
    return promise;
}

Routine UnitView::DeathRoutine(Promise<> promise, float fromPhase) {
    const float length = CurveLength(_look.DeathEffectCurve);
    float elapsed = 0;
    while (elapsed < length) {
        Scale = Times(MaxScale, _look.DeathEffectCurve.Evaluate(elapsed));
        // The phase moves evenly to 0.7 while the curve sets the size. From a phase of 0.2,
        // halfway through gives 0.2 + 0.5 * 0.5 = 0.45.
        SetFillPhase(fromPhase + (0.7f - fromPhase) * (elapsed / length));
        co_yield Engine::NextFrame();
        elapsed += Engine::Time::UnscaledDeltaTime();
    }
    Scale = MaxScale;
    SetFillPhase(0);
    _deathRoutine = 0;
    // State is cleared before resolving, so whatever the promise sets off finds the death
    // finished.
    _deathPromise.reset();
    if (promise.IsPending()) promise.Resolve();
}

Promise<> UnitView::PlayFade(bool out) {
    if (Renderer == nullptr || Engine::FrameDriver::Current() == nullptr) return Promise<>::Resolved();
    StopRoutine(_fadeRoutine);
    SetFillColor(_look.DeathEffectColor);
    // Written so that it can be read back below as the tween's start: out runs from 1 to 0, in
    // from 0 to 1.
    SetFillPhase(out ? 1.0f : 0.0f);
    Promise<> promise;
    // The tween starts from the material's fill phase and ends at the fade's end value.
    _fadeRoutine = StartRoutine(FadeRoutine(Renderer->Material.FillPhase, out ? 0.0f : 1.0f, promise));
    return promise;
}

// One value drives the whole look: 1 is full size with no tint, 0 is nothing left and full tint.
// At 0.5 the unit and its effects are half size with a fill phase of 0.5.
void UnitView::ApplyFade(float value) {
    _fxFadeValue = value;
    Scale = Times(MaxScale, value);
    ScaleEffects(value);
    GhostlyEffectScale = Times(MaxScale, value);
    SetFillPhase(1 - value);
}

Routine UnitView::FadeRoutine(float from, float to, Promise<> promise) {
    const float length = CurveLength(_look.DeathEffectCurve);
    float elapsed = 0;
    while (elapsed < length) {
        ApplyFade(from + (to - from) * (elapsed / length));
        co_yield Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    ApplyFade(to);
    SetGhostlyEnabled(_isGhostly);
    _fadeRoutine = 0;
    if (promise.IsPending()) promise.Resolve();
}

Promise<> UnitView::PlayFxFade(float to, float duration) {
    // Zero or less takes the length of the death curve, so effects can fade in step with the unit.
    if (duration <= 0) duration = CurveLength(_look.DeathEffectCurve);
    StopRoutine(_fxFadeRoutine);
    Promise<> promise;
    if (Engine::FrameDriver::Current() == nullptr) {
        _fxFadeValue = to;
        ScaleEffects(to);
        promise.Resolve();
        return promise;
    }
    // Starts from the current value, so a fade that replaces another goes on from where that one
    // stood.
    _fxFadeRoutine = StartRoutine(FxFadeRoutine(_fxFadeValue, to, duration, promise));
    return promise;
}

Routine UnitView::FxFadeRoutine(float from, float to, float duration, Promise<> promise) {
    float elapsed = 0;
    while (elapsed < duration) {
        _fxFadeValue = from + (to - from) * (elapsed / duration);
        ScaleEffects(_fxFadeValue);
        co_yield Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    _fxFadeValue = to;
    ScaleEffects(to);
    _fxFadeRoutine = 0;
    if (promise.IsPending()) promise.Resolve();
}

void UnitView::FadeOut(float duration) {
    if (Renderer == nullptr) return;
    SetAlpha(1);
    StopRoutine(_alphaRoutine);
    _alphaRoutine = StartRoutine(AlphaRoutine(duration));
}

// Alpha falls evenly, 0.75 after half a second of a two-second fade, and returns to 1 when the
// time is over.
Routine UnitView::AlphaRoutine(float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        SetAlpha(1 - elapsed / duration);
        co_yield Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    SetAlpha(1);
    _alphaRoutine = 0;
}

void UnitView::PlayLevelUp() {
    // The number ties the overlay to this call, so an older routine cannot hide a newer one. The
    // sound plays even when the look has no level-up animation.
    ++_levelUpAnimationNumber;
    RaiseSound(BattleSoundEvent::LevelUp, *this);
    if (!_look.LevelUpAnimation) return;
    const auto* clip = _look.LevelUpAnimation->FindAnimation("idle");
    LevelUpActive = true;
    StopRoutine(_overlayRoutine);
    _overlayRoutine = StartRoutine(OverlayRoutine(clip != nullptr ? clip->Duration : 0, _levelUpAnimationNumber, true));
}

void UnitView::PlayIdleToWalk() {
    if (!_look.IdleToWalkAnimation) return;
    const auto* clip = _look.IdleToWalkAnimation->FindAnimation(_look.IdleAnimationName);
    IdleToWalkActive = true;
    StopRoutine(_idleToWalkRoutine);
    _idleToWalkRoutine = StartRoutine(OverlayRoutine(clip != nullptr ? clip->Duration : 0, 0, false));
}

// Waits out the clip and then hides the overlay it was started for. A missing clip comes in as 0
// seconds.
Routine UnitView::OverlayRoutine(float seconds, std::int32_t number, bool levelUp) {
    co_yield Engine::WaitForSeconds(seconds);
    if (levelUp) {
        if (number == _levelUpAnimationNumber) LevelUpActive = false;
        _overlayRoutine = 0;
    } else {
        IdleToWalkActive = false;
        _idleToWalkRoutine = 0;
    }
}

}  // namespace ORV::Battle::Views
