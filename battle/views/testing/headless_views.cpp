/*
 * Builds the views of one client, runs them frame by frame on a clock set by hand, and wraps them
 * as callbacks for a headless battle. ViewsOn decides which clients get views, and
 * MakeHeadlessViews ties the callbacks to the object that owns those views. The constructor, the
 * destructor, Enter and Frame make the client's own context current while they work, which keeps
 * the clients of one battle apart.
 */
#include "battle/views/testing/headless_views.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/views/unit_view.h"
#include "data/facts/battle_settings.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Views::Testing {

namespace {

// The clips every unit view plays, at the lengths the simulation reads for the card.
UnitViewTemplate::Skeleton CardSkeleton(const UnitViewTemplate& look, const Logic::UnitSkeleton& lengths,
                                        const ServerData::Cards& card) {
    std::vector<Platform::Animation::AnimationInfo> clips;
    for (const std::string* name : {&look.IdleAnimationName, &look.WalkAnimationName, &look.AttackAnimationName}) {
        // The length depends on the card as well as the clip name, so cards that share a look can
        // still differ and need skeletons of their own.
        clips.push_back({*name, lengths ? lengths(card, *name) : 0.0f});
    }
    return std::make_shared<Platform::Animation::SkeletonData>(std::move(clips));
}

}  // namespace

// client.Context must be set, as it is read here, while setup.Settings may be null. The loop's
// dependencies and the unit views are given pointers to Fx, Camera or Reveal, so this object must
// outlive their use.
HeadlessClientViews::HeadlessClientViews(const HeadlessViewsSetup& setup,
                                         const Battle::Testing::HeadlessClientInfo& client)
    : _setup(setup), _client(client) {
    Platform::ClientContext::Scope current(Context);
    Driver = std::make_unique<Platform::Engine::FrameDriver>(Clock);
    Driver->AddTickable(Fx);
    const Logic::BattleContext& context = *client.Context;
    const Data::BattleSettings* settings = setup.Settings;
    // A link the designer left empty is stood for by its field's name: every effect is placed.
    const auto path = [settings](auto member, const char* name) {
        const std::string linked = settings != nullptr ? (settings->*member).Path : std::string();
        return linked.empty() ? std::string(name) : linked;
    };
    LoopViewsDeps loop;
    loop.Context = client.Context;
    loop.Fx = &Fx;
    loop.SelfPlayerId = client.PlayerId;
    loop.DamageEffect = path(&Data::BattleSettings::DamageEffectPrefab, "DamageEffectPrefab");
    loop.DeathEffectFront = path(&Data::BattleSettings::DeathEffectFrontPrefab, "DeathEffectFrontPrefab");
    loop.DeathEffectBack = path(&Data::BattleSettings::DeathEffectBackPrefab, "DeathEffectBackPrefab");
    loop.MortalDeathEffect = path(&Data::BattleSettings::MortalDeathEffectPrefab, "MortalDeathEffectPrefab");
    Managers::OpponentAnimationDeps reveal;
    reveal.Context = client.Context;
    reveal.Manager = client.Manager;
    reveal.Fx = &Fx;
    reveal.FxEnemyAppearStationary = path(&Data::BattleSettings::FxEnemyAppearStationary, "FxEnemyAppearStationary");
    reveal.FxEnemyAppearNew = path(&Data::BattleSettings::FxEnemyAppearNew, "FxEnemyAppearNew");
    // The pool is filled before the fight: a frame takes and returns without making effects.
    for (const std::string* name : {&loop.DamageEffect, &loop.DeathEffectFront, &loop.DeathEffectBack,
                                    &loop.MortalDeathEffect, &reveal.FxEnemyAppearStationary, &reveal.FxEnemyAppearNew}) {
        if (!name->empty() && !Fx.Has(*name)) Fx.Register(*name, setup.EffectSeconds, setup.EffectReserve);
    }
    Reveal = std::make_unique<Managers::OpponentAnimationManager>(std::move(reveal));
    loop.Reveal = Reveal.get();
    // The scale stays 1 without settings, or when they have no entry for the mode.
    BattlegroundMode mode{context.FightMode(), context.Rows(), context.Cols(), 1};
    if (settings != nullptr) {
        if (const auto* info = settings->GetFightModeInfo(context.FightMode())) mode.FieldScale = info->FieldScale;
    }
    // The designer's grid, grown to hold the mode's field.
    Field = std::make_unique<BattlegroundView>(
        BattlegroundLayout::Trapezoid(std::max(BattlegroundLayout::DesignerCols, mode.Cols),
                                      std::max(BattlegroundLayout::DesignerRows, mode.Rows)),
        mode);
    Field->UpdateCamera(setup.ScreenWidth, setup.ScreenHeight, Camera);
    if (setup.Sound != nullptr) {
        SoundController = std::make_unique<BattleSoundController>(*setup.Sound);
        SoundController->Muted = client.Replaying;
        SoundController->Initialize();
    }
    _loop = std::move(loop);
}

// Takes the parts down in the client's context. Fx leaves the driver before the driver goes; as a
// member, Fx itself lives until this body has ended.
HeadlessClientViews::~HeadlessClientViews() {
    Platform::ClientContext::Scope current(Context);
    SoundController.reset();
    Reveal.reset();
    Field.reset();
    Driver->RemoveTickable(Fx);
    Driver.reset();
}

// The first view of a card settles its template, and later views of that card share it: a copy of
// the card's own template if there is one, else the setup's Look with the card's clip lengths. It
// runs in whatever context the caller has made current.
std::unique_ptr<Logic::IUnitView> HeadlessClientViews::MakeView(const ServerData::Cards& card) {
    auto& look = _looks[card.Id];
    const UnitViewTemplate* own = _setup.Templates ? _setup.Templates->Find(card) : nullptr;
    if (!look && own != nullptr) look = std::make_unique<UnitViewTemplate>(*own);
    if (!look) {
        look = std::make_unique<UnitViewTemplate>(_setup.Look);
        look->FrontSkeleton = CardSkeleton(_setup.Look, _setup.Skeleton, card);
        look->BackSkeleton = look->FrontSkeleton;
    }
    ++ViewsMade;
    auto view = std::make_unique<UnitView>(*look, UnitViewDeps{.Context = _client.Context,
                                                               .Settings = _setup.Settings,
                                                               .Fx = &Fx,
                                                               .HpInCell = _setup.HpInCell,
                                                               .Camera = &Camera,
                                                               .Durations = _setup.Skeleton});
    view->Init(card);
    return view;
}

void HeadlessClientViews::Enter(const std::function<void()>& work) {
    Platform::ClientContext::Scope current(Context);
    work();
}

void HeadlessClientViews::Frame(std::int32_t nowMs) {
    Platform::ClientContext::Scope current(Context);
    // The clock moves before the frame runs, so the frame sees the new time; 1500 ms becomes 1.5
    // s.
    Clock.Set(static_cast<double>(nowMs) / 1000.0);
    Driver->RunFrame();
}

Battle::Testing::HeadlessViews MakeHeadlessViews(std::shared_ptr<HeadlessClientViews> views) {
    Battle::Testing::HeadlessViews made;
    // The callbacks hold this plain pointer while Owner holds the shared one, so they may be
    // called only as long as something keeps the views alive.
    HeadlessClientViews* self = views.get();
    made.Loop = std::make_unique<LoopViews>(self->LoopDeps());
    made.UnitViews = [self](const ServerData::Cards& card) { return self->MakeView(card); };
    made.Enter = [self](const std::function<void()>& work) { self->Enter(work); };
    made.Frame = [self](std::int32_t nowMs) { self->Frame(nowMs); };
    made.Owner = std::move(views);
    return made;
}

std::function<Battle::Testing::HeadlessViews(const Battle::Testing::HeadlessClientInfo&)> ViewsOn(
    HeadlessViewsSetup setup, std::vector<std::size_t> on, MadeViews made) {
    return [setup = std::move(setup), on = std::move(on), made = std::move(made)](
               const Battle::Testing::HeadlessClientInfo& client) {
        // With only client 0 listed, client 1 gets an empty result and no views are built for it.
        if (!on.empty() && std::find(on.begin(), on.end(), client.Client) == on.end()) {
            return Battle::Testing::HeadlessViews{};
        }
        auto views = std::make_shared<HeadlessClientViews>(setup, client);
        // This runs before the views are moved from below, and the callee may keep a share in
        // them.
        if (made) made(client, views);
        return MakeHeadlessViews(std::move(views));
    };
}

}  // namespace ORV::Battle::Views::Testing
