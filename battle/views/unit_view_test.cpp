/*
 * Checks UnitView on its own, with a fake world standing in for the battle context, the effect
 * pool and the frame clock. Tests call the view as a battle unit would, move time on by counted
 * frames, and then look at its public state, its promises and the sound cues it raised. They cover
 * clip chains and loops, the hit point bar and its dividers, death, fades and flashes, pooled
 * effects, sorting, and the reuse of a view for another unit. Much of this depends on which
 * picture is shown, so most tests choose a face first and some leave it out on purpose.
 */
#include "battle/views/unit_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/testing/unit_fakes.h"
#include "battle/views/testing/view_fixture.h"
#include "core/events/streams.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Views {
namespace {

using Platform::Animation::AnimationCurve;
using Platform::Animation::SkeletonData;
using Platform::Math::Vector3;
using Platform::Promises::Promise;
using Modules::Streams::Core::Streams;

// These counts fit 60 frames a second less one: 0.5 s gives 30 - 1 = 29 and 0.25 s gives 15 - 1 =
// 14.
std::shared_ptr<const SkeletonData> Skeleton() {
    // 0.5 s is 29 frames, 0.25 s 14.
    return std::make_shared<SkeletonData>(std::vector<Platform::Animation::AnimationInfo>{
        {"idle", 1.0f}, {"walk", 1.0f}, {"atack", 0.5f}, {"cast", 0.25f}});
}

// At 60 frames a second the death curve lasts 30 frames and the damage curve 12, which the waits
// in the tests build on. In the sequence, the flag marks the clip that loops.
UnitViewTemplate Look() {
    UnitViewTemplate look;
    look.FrontSkeleton = Skeleton();
    look.BackSkeleton = Skeleton();
    look.DeathEffectCurve = AnimationCurve({{0, 1}, {0.5f, 0}});
    look.DamageEffectCurve = AnimationCurve({{0, 1}, {0.2f, 0}});
    look.AnimationSequences = {{"intro", {{"atack", false}, {"cast", false}, {"idle", true}}}};
    return look;
}

// World is the first member and so is destroyed last. Views hold pointers into it, but they live
// in the test bodies and are gone by then. Subscriptions is the last member and goes first, while
// the Cues list that its handlers write to still exists.
struct UnitViewTest : ::testing::Test {
    Testing::ViewWorld World;
    UnitViewTemplate Template = Look();
    std::shared_ptr<ServerData::Cards> Card = Battle::Testing::MakeUnitCard({.Id = 3});
    std::vector<std::string> Cues;
    Platform::Reactive::CompositeDisposable Subscriptions;

    UnitViewTest() {
        Card->TechnicalName = "archer";
        // The spark's own length is 2 s. The aura has a negative one, and the tests add it with
        // NaN for an effect without an end.
        World.Fx.Register("spark", 2.0f);
        World.Fx.Register("aura", -1.0f);
        for (auto cue : {BattleSoundEvent::Hit, BattleSoundEvent::Death, BattleSoundEvent::LevelUp}) {
            // The handler notes the cue's name and ignores which view raised it, so all views of a
            // test write to one list.
            Streams::Subscribe<Logic::IUnitView*>(cue, [this, cue](Logic::IUnitView* const&) {
                Cues.push_back(Modules::Streams::Core::EnumText(cue));
            }).AddTo(Subscriptions);
        }
    }
    // Context and Fx from the caller are overwritten; the other dependencies pass through.
    // Template is read at this call, so a test changes the look before it makes the view. No face
    // is shown yet when the view is returned.
    std::unique_ptr<UnitView> Make(UnitViewDeps deps = {}) {
        deps.Context = &World.Context;
        deps.Fx = &World.Fx;
        auto view = std::make_unique<UnitView>(Template, std::move(deps));
        view->Init(*Card);
        return view;
    }
    // Empty both when no picture is chosen and when track 0 of the current picture has nothing on
    // it.
    std::string Clip(const UnitView& view) const {
        const auto* entry = view.MainAnimation != nullptr ? view.MainAnimation->State.GetCurrent(0) : nullptr;
        return entry != nullptr ? entry->AnimationName : "";
    }
};

TEST_F(UnitViewTest, SequencesPlayOnceEachAndCountTheirOneShotFrames) {
    auto view = Make();
    view->ShowFace(Logic::UnitFace::Back, 1);
    struct Case {
        const char* Name;
        std::int32_t Frames;
    };
    // 0.5 s + 0.25 s of one-shot clips; a name just applied, or an unknown one, plays nothing.
    for (const Case& c : {Case{"intro", 44}, Case{"intro", 0}, Case{"nope", 0}, Case{"intro", 44}}) {
        // The 44 is counted over the whole 0.75 s, 45 - 1, and not as 29 + 14 = 43; the looping
        // "idle" adds nothing. "nope" plays nothing either, yet after it "intro" is no longer the
        // name just applied and runs in full again.
        EXPECT_EQ(view->ApplyAnimSequence(c.Name), c.Frames) << c.Name;
    }
}

TEST_F(UnitViewTest, OneShotClipsChainAndALoopWaitsForThem) {
    auto view = Make();
    view->ShowFace(Logic::UnitFace::Front, 1);
    auto missing = view->PlayOnce("dance", 0);
    EXPECT_TRUE(missing.IsResolved());  // the chain as it was
    EXPECT_EQ(Clip(*view), "");

    auto first = view->PlayOnce("atack", 0);  // 29 frames
    auto second = view->PlayOnce("cast", 0);  // 14 frames
    // Asked for while two one-shots are queued, the loop must not cut them off: "walk" shows only
    // after 29 + 14 frames.
    view->PlayLoop("walk");
    EXPECT_EQ(Clip(*view), "atack");
    // One frame short of the first clip's 29. The next frame both settles its promise and starts
    // "cast".
    World.Frames(28);
    EXPECT_TRUE(first.IsPending());
    World.Frames(1);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_EQ(Clip(*view), "cast");
    World.Frames(14);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_EQ(Clip(*view), "walk");
    EXPECT_TRUE(view->IsMainAnimationPlaying());
}

TEST_F(UnitViewTest, LoopingTheClipThatLoopsDoesNotRestartIt) {
    auto view = Make();
    view->ShowFace(Logic::UnitFace::Back, 1);
    view->PlayLoop("walk");
    World.Frames(10);
    const float time = view->MainAnimation->State.GetCurrent(0)->TrackTime;
    // Without this check a clip that stood at 0 would also pass the comparison below, and a
    // restart would go unseen.
    ASSERT_GT(time, 0.0f);
    view->PlayLoop("walk");
    EXPECT_EQ(view->MainAnimation->State.GetCurrent(0)->TrackTime, time);
}

TEST_F(UnitViewTest, OneShotsWaitRoundFramesInTheFightAndViewFramesOtherwise) {
    auto view = Make();
    view->ShowFace(Logic::UnitFace::Back, 1);
    World.Fight();
    World.Context.Round.Frame = 100;
    // A length given here replaces the clip's own, so the clip is due at round frame 100 + 5 =
    // 105.
    auto inFight = view->PlayOnce("atack", 5);
    // Thirty frames would outlast even the clip's own 29, so a promise still pending shows that
    // view frames do not count in a fight.
    World.Frames(30);  // the engine runs on, the simulation does not
    EXPECT_TRUE(inFight.IsPending());
    World.Context.Round.Frame = 105;
    // The round frame is already at 105, but the view notices only when its own frame runs.
    World.Frames(1);
    EXPECT_TRUE(inFight.IsResolved());

    // Out of the fight the same length of 5 is counted in view frames: still pending after four,
    // settled by the fifth.
    World.Context.BattlePhase.Value(Logic::BattlePhase::RoundPreparation);
    auto outside = view->PlayOnce("atack", 5);
    World.Frames(4);
    EXPECT_TRUE(outside.IsPending());
    World.Frames(1);
    EXPECT_TRUE(outside.IsResolved());
}

TEST_F(UnitViewTest, BarDividersMarkEachCellOfHitPoints) {
    struct Case {
        std::int32_t HpInCell;
        std::int32_t MaxHp;
        std::size_t Dividers;
    };
    // No size for a cell (a content gap) draws none rather than dividing by it.
    for (const Case& c : {Case{25, 100, 3}, Case{25, 110, 4}, Case{25, 20, 0}, Case{0, 100, 0}, Case{-5, 100, 0}}) {
        auto view = Make({.HpInCell = c.HpInCell});
        view->SetMaxHp(c.MaxHp);
        EXPECT_EQ(view->HpDividers.size(), c.Dividers) << c.HpInCell << " " << c.MaxHp;
        if (c.Dividers > 0) {
            // The bar is 0.51 wide by default, so the first divider for 25 of 100 stands at 0.51 *
            // 0.25 = 0.1275.
            EXPECT_FLOAT_EQ(view->HpDividers[0], 0.51f * 25 / static_cast<float>(c.MaxHp));
        }
    }
}

TEST_F(UnitViewTest, BarDividersLandOnEvenScreenPixels) {
    // 100 pixels a world unit, the camera's x at pixel 300; marks at 0.15, 0.3 and 0.45 of a bar
    // 0.6 wide, 25 of 100 hit points each.
    CameraState camera{.OrthographicSize = 5, .Position = {0, 0, -10}, .ScreenWidth = 600, .ScreenHeight = 1000};
    // Same camera but for the width, so a fallback to the unsnapped marks can only come from the
    // missing screen.
    CameraState noScreen = camera;
    noScreen.ScreenWidth = 0;
    struct Case {
        const char* Name;
        const CameraState* Camera;
        Vector3 Position;
        Vector3 Scale;
        Vector3 Holder;
        std::vector<float> Marks;
    };
    const std::vector<float> unsnapped{0.15f, 0.3f, 0.45f};
    for (const Case& c : {
             Case{"no camera", nullptr, {0.0123f, 0, 0}, {1, 1, 1}, {}, unsnapped},
             Case{"no screen", &noScreen, {0.0123f, 0, 0}, {1, 1, 1}, {}, unsnapped},
             Case{"on whole pixels, the odd ones raised", &camera, {}, {1, 1, 1}, {}, {0.16f, 0.3f, 0.46f}},
             // Pixels 316.23, 331.23, 346.23: rounded, the odd one raised.
             Case{"between pixels", &camera, {0.0123f, 0, 0}, {1, 1, 1}, {}, {0.1477f, 0.3077f, 0.4477f}},
             // Pixels -86.23, -71.23, -56.23: an odd pixel left of the screen stays odd.
             Case{"left of the screen", &camera, {-4.0123f, 0, 0}, {1, 1, 1}, {}, {0.1523f, 0.3023f, 0.4523f}},
             // Pixels 271.23, 301.23, 331.23 through the view's scale and the holder's place.
             Case{"scaled view, offset holder", &camera, {0.0123f, 0, 0}, {2, 2, 2}, {-0.3f, 0.2f, 0},
                  {0.15385f, 0.30385f, 0.45385f}},
             Case{"view shrunk to nothing", &camera, {0.0123f, 0, 0}, {0, 0, 0}, {}, unsnapped},
         }) {
        Template.HpBarWidth = 0.6f;
        Template.HpDividersPosition = c.Holder;
        auto view = Make({.HpInCell = 25, .Camera = c.Camera});
        // SetMaxHp places the dividers, and their pixels depend on where the view stands and how
        // large it is, so both are set before it.
        view->Position = c.Position;
        view->Scale = c.Scale;
        view->SetMaxHp(100);
        ASSERT_EQ(view->HpDividers.size(), c.Marks.size()) << c.Name;
        // A mark goes to pixels and back. For the scaled view, 0.0123 + 2 * (0.15 - 0.3) = -0.2877
        // is pixel 271.23; it rounds to 271, is raised to 272, which is -0.28, and (-0.28 -
        // 0.0123) / 2 + 0.3 = 0.15385 in the bar's own units.
        for (std::size_t i = 0; i < c.Marks.size(); ++i) EXPECT_NEAR(view->HpDividers[i], c.Marks[i], 1e-4f) << c.Name << " " << i;
        EXPECT_EQ(view->HpDividerScaleX, 2) << c.Name;
    }
}

TEST_F(UnitViewTest, HitPointsRedrawOnlyOnChangeAndANewMaximumRefills) {
    auto view = Make({.HpInCell = 25});
    view->SetMaxHp(100);
    view->SetHp(40);
    EXPECT_EQ(view->HpValueLabel.Text, "40/100");
    // A text the view would never write: if it survives the next call, the label was not redrawn.
    view->HpValueLabel.Text = "kept";
    view->SetHp(40);
    EXPECT_EQ(view->HpValueLabel.Text, "kept");
    view->SetMaxHp(120);
    EXPECT_EQ(view->HpValueLabel.Text, "120/120");
    EXPECT_FLOAT_EQ(view->HpScaleX, 1.0f);
}

TEST_F(UnitViewTest, DeathRunsOnceAndSettlesWithOrWithoutAPicture) {
    auto view = Make();
    view->ShowFace(Logic::UnitFace::Front, 1);
    auto first = view->PlayDeath();
    auto again = view->PlayDeath();
    EXPECT_EQ(Cues, (std::vector<std::string>{"Death"}));
    // The death curve lasts 0.5 s, about 30 frames: 29 are too few, and two more carry it past the
    // end. The second call raised no cue of its own, but its promise must settle too.
    World.Frames(29);
    EXPECT_TRUE(first.IsPending());
    World.Frames(2);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(again.IsResolved());
    EXPECT_EQ(view->Scale.X, view->MaxScale.X);

    // Before a picture is chosen there is nothing to animate; the unit's removal goes on.
    auto bare = Make();
    EXPECT_TRUE(bare->PlayDeath().IsResolved());
}

TEST_F(UnitViewTest, ClearedEffectsGoBackAtOnceUnlessTheyCountDown) {
    auto view = Make();
    view->AddFx("aura", 1, std::numeric_limits<float>::quiet_NaN());  // endless
    view->AddFx("spark", 2, 0);                                       // the template's 2 s
    view->AddFx("spark", 3, 0.5f);
    // Three calls make two instances: the second spark joins the first one, which then lists both
    // owners.
    ASSERT_EQ(view->FxCount(), 2u);
    EXPECT_EQ(view->FxInstances[1]->Owners, (std::vector<std::uint32_t>{2, 3}));
    EXPECT_FLOAT_EQ(view->FxInstances[1]->Timer(), 2.0f);  // the larger of 2 and 0.5
    view->AddFx("missing", 4, 1);                          // a template the pool lacks
    EXPECT_EQ(view->FxCount(), 2u);
    view->ClearFx();
    EXPECT_EQ(view->FxCount(), 0u);
    // The view lets go of both effects at once, but the pool gets only the aura back. The spark's
    // 2 s are 120 frames, so 121 see it returned.
    EXPECT_EQ(World.Fx.InUse(), 1u);  // the spark finishes its countdown
    World.Frames(121);
    EXPECT_EQ(World.Fx.InUse(), 0u);
}

TEST_F(UnitViewTest, SortingOrderIsShiftedClampedThenGrouped) {
    using Sorting = ServerData::Cards::ViewOptionsStruct::SortingTypesE;
    struct Case {
        Sorting Type;
        std::int32_t Group;
        std::int32_t Order;
        std::int32_t Base;
    };
    // The order is clamped before the group is added, and each group is worth 20: 40000 stops at
    // 32757, and group 2 makes that 32797. At the other end -40000 stops at -32758, and group 1
    // gives -32738. Bottom moves the order down by 5000, so 100 becomes -4900.
    for (const Case& c : {Case{Sorting::Top, 0, 40000, 32757}, Case{Sorting::Top, 2, 40000, 32797},
                          Case{Sorting::Bottom, 0, 100, -4900}, Case{Sorting::None, 1, -40000, -32738},
                          Case{Sorting::Units, 0, 7, 7}}) {
        auto options = std::make_shared<ServerData::Cards::ViewOptionsStruct>();
        options->SortingType = c.Type;
        Card->ViewOptions = options;
        Template.AdditionalSortingGroup = c.Group;
        auto view = Make();
        view->SetSortingOrder(c.Order);
        EXPECT_EQ(view->Front.Renderer.SortingOrder, c.Base) << c.Order;
        // The bar and the label keep fixed steps above the picture's order, so they must move with
        // it through shift, clamp and group.
        EXPECT_EQ(view->BuffCountLabel.SortingOrder, c.Base + 6);
        EXPECT_EQ(view->HpBarBgOrder, c.Base + 1);
        EXPECT_EQ(view->HpDividerOrder, c.Base + 3);
    }
}

TEST_F(UnitViewTest, AnimationLengthsDoNotDependOnThePictureShown) {
    UnitViewDeps deps;
    // The skeleton says 0.5 for this clip; 0.75 makes it visible which of the two sources
    // answered.
    deps.Durations = [](const ServerData::Cards&, std::string_view name) { return name == "atack" ? 0.75f : 0.0f; };
    auto ghost = Make(deps);
    ghost->ShowGhost();
    EXPECT_FLOAT_EQ(ghost->GetAnimationDuration("atack"), 0.75f);
    auto shown = Make(deps);
    shown->ShowFace(Logic::UnitFace::Back, 1);
    EXPECT_FLOAT_EQ(shown->GetAnimationDuration("atack"), 0.75f);
    // Without the simulation's numbers: the front skeleton's, 0 for a missing clip.
    auto plain = Make();
    EXPECT_FLOAT_EQ(plain->GetAnimationDuration("atack"), 0.5f);
    EXPECT_FLOAT_EQ(plain->GetAnimationDuration("dance"), 0.0f);
}

TEST_F(UnitViewTest, CodesTakeThreeLettersAndThePaddedId) {
    struct Case {
        const char* Name;
        std::int32_t Id;
        const char* Code;
    };
    // A shorter name is used whole, and an id over three digits is not cut. The minus sign is not
    // counted in the padding, so -1 becomes -001.
    for (const Case& c : {Case{"archer", 7, "ARC007"}, Case{"ab", 12, "AB012"}, Case{"", 5, "005"},
                          Case{"knight", 1234, "KNI1234"}, Case{"orc", -1, "ORC-001"}}) {
        Card->TechnicalName = c.Name;
        auto view = Make();
        view->SetUniqId(c.Id);
        EXPECT_EQ(view->GetCode(), c.Code);
    }
}

TEST_F(UnitViewTest, BuffLabelShowsPositiveCountsInTheSideColour) {
    auto view = Make();
    view->ShowFace(Logic::UnitFace::Back, 1);
    view->SetBuffCount(3);
    EXPECT_TRUE(view->BuffCountLabel.Active);
    EXPECT_EQ(view->BuffCountLabel.Text, "3");
    EXPECT_FLOAT_EQ(view->BuffCountLabel.FontSize, 10.0f);
    EXPECT_EQ(view->BuffCountLabel.TextColor, Template.TeamBuffColor);
    // The colour is looked at only after the next SetBuffCount, so the side is set first.
    view->SetIsOpponent(true);
    view->SetBuffCount(1);
    EXPECT_EQ(view->BuffCountLabel.TextColor, Template.OpponentBuffColor);
    view->SetBuffCount(0);
    EXPECT_FALSE(view->BuffCountLabel.Active);
    // The ghost has a label of its own. The picture's label was switched off by the count of 0 and
    // has to stay off when the ghost's comes on.
    view->ShowGhost();
    view->SetBuffCount(2);
    EXPECT_TRUE(view->GhostBuffCountLabel.Active);
    EXPECT_FALSE(view->BuffCountLabel.Active);
}

TEST_F(UnitViewTest, LooksGoToTheCurrentRendererAndFollowAPictureSwitch) {
    auto view = Make();
    // There is no renderer to change yet; the look has to be kept and put on the first picture
    // shown.
    view->SetIsMovable(false);  // before any picture: remembered only
    view->ShowFace(Logic::UnitFace::Back, 1);
    EXPECT_FLOAT_EQ(view->Back.Renderer.Material.FillPhase, Template.StationaryEffectPhase);
    EXPECT_EQ(view->Back.Renderer.Material.FillColor, Template.StationaryEffectColor);
    view->SetGhostlyEnabled(true);
    view->ShowFace(Logic::UnitFace::Front, 1);
    EXPECT_FLOAT_EQ(view->Front.Renderer.Material.Alpha, Template.GhostlyEffectAlpha);
    EXPECT_TRUE(view->GhostlyEffectActive);
    // A value outside the enum is refused with an exception and not drawn as one of the two faces.
    EXPECT_THROW(view->ShowFace(static_cast<Logic::UnitFace>(5), 1), std::invalid_argument);
}

TEST_F(UnitViewTest, HitFlashNeedsBothPicturesAndEndsInTheGhostlyLook) {
    auto view = Make();
    view->ShowFace(Logic::UnitFace::Front, 1);
    view->SetGhostlyEnabled(true);
    view->PlayDamageEffect();
    EXPECT_EQ(Cues, (std::vector<std::string>{"Hit"}));
    // The 0.2 s flash is over after some 12 frames; at 20 the fill must stand at the ghostly
    // phase, not at the flash's closing 0.
    World.Frames(20);
    EXPECT_FLOAT_EQ(view->Front.Renderer.Material.FillPhase, Template.GhostlyEffectPhase);

    // The look now lacks a back picture. Cues still holds the first view's "Hit", so a size of 1
    // means this view raised none.
    Template.HasBack = false;
    auto single = Make();
    single->ShowFace(Logic::UnitFace::Front, 1);
    single->PlayDamageEffect();
    EXPECT_EQ(Cues.size(), 1u);
}

TEST_F(UnitViewTest, FadesScaleTheUnitAndItsEffectsAndResolve) {
    auto view = Make();
    view->ShowFace(Logic::UnitFace::Front, 1);
    view->AddFx("aura", 1, std::numeric_limits<float>::quiet_NaN());
    auto out = view->PlayFadeOut();
    World.Frames(15);
    EXPECT_TRUE(out.IsPending());
    EXPECT_LT(view->Scale.X, 1.0f);
    World.Frames(16);
    EXPECT_TRUE(out.IsResolved());
    EXPECT_FLOAT_EQ(view->Scale.X, 0.0f);
    // The effect is scaled along with the unit; otherwise an aura would stay at full size around a
    // unit that has shrunk to nothing.
    EXPECT_FLOAT_EQ(World.Fx.Get(view->FxInstances[0]->Fx)->Scale.X, 0.0f);
    auto in = view->PlayFadeIn();
    World.Frames(31);
    EXPECT_TRUE(in.IsResolved());
    EXPECT_FLOAT_EQ(view->Scale.X, 1.0f);

    auto bare = Make();  // no picture: nothing to fade
    EXPECT_TRUE(bare->PlayFadeOut().IsResolved());
    EXPECT_TRUE(bare->PlayFadeIn().IsResolved());
}

TEST_F(UnitViewTest, ALevelUpOverlayHidesOnlyAfterTheLatestLevelUp) {
    Template.LevelUpAnimation = std::make_shared<SkeletonData>(std::vector<Platform::Animation::AnimationInfo>{{"idle", 0.5f}});
    auto view = Make();
    view->PlayLevelUp();
    World.Frames(20);
    // The overlay runs about 30 frames. The first run would end near frame 30 and the second,
    // begun at 20, near 50. So it must still show at 40 and be gone by 55; a hide left over from
    // the first run would fail the check at 40.
    view->PlayLevelUp();
    World.Frames(20);
    EXPECT_TRUE(view->LevelUpActive);
    World.Frames(15);
    EXPECT_FALSE(view->LevelUpActive);
    EXPECT_EQ(Cues, (std::vector<std::string>{"LevelUp", "LevelUp"}));
}

TEST_F(UnitViewTest, ALinkOfAnEarlierUnitDoesNotPlayOnTheNextOne) {
    auto view = Make();
    view->ShowFace(Logic::UnitFace::Back, 1);
    (void)view->PlayOnce("atack", 0);
    (void)view->PlayOnce("cast", 0);
    view->Release();
    EXPECT_FALSE(view->IsShown());
    view->Init(*Card);
    view->ShowFace(Logic::UnitFace::Back, 1);
    // Longer than the 29 frames of "atack", after which a chain that survived Release would have
    // started "cast" on the new unit.
    World.Frames(40);
    EXPECT_EQ(Clip(*view), "");
}

}  // namespace
}  // namespace ORV::Battle::Views
