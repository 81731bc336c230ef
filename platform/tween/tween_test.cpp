/*
 * Checks tweens end to end by stepping a private player with chosen frame times and comparing the
 * values the tweens write. A tween passes from the creating call through its chained settings into
 * the player, and time passes only when the test steps that player, so results follow from summed
 * step times and not from a clock. Callbacks capture test locals by reference, so the player must
 * not be stepped once those locals are out of scope.
 */
#include "platform/tween/tweener.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/math/vector3.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_player.h"

namespace Platform::Tween {
namespace {

// Gives a test its own player and a float to tween; gtest builds a fresh fixture per test, so
// nothing carries over.
class TweenTest : public ::testing::Test {
protected:
    // Two such tweens alive at once drive the same float, and the one that writes last wins.
    Tween FloatTo(float end, float duration) {
        return To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration, player);
    }
    void Step(float dt) { player.Update(dt, dt); }

    TweenPlayer player;
    float value = 0.0F;
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The casts walk the enum by number, so its values must be contiguous, and a curve placed
    // after InOutBounce would go untested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0F), 0.0F, 1e-6F) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0F), 1.0F, 1e-6F) << e;
    }
    EXPECT_EQ(Evaluate(Ease::Linear, 0.3F), 0.3F);
    EXPECT_EQ(Evaluate(Ease::InQuad, 0.5F), 0.25F);
    EXPECT_EQ(Evaluate(Ease::OutQuad, 0.5F), 0.75F);
    EXPECT_EQ(Evaluate(Ease::InOutQuad, 0.5F), 0.5F);
    // OutBack overshoots before it settles, so eased values above 1 must not be clamped.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7F), 1.0F);
}

TEST_F(TweenTest, MovesFromTheStartValueToTheEndOverItsDurationWithOutQuadByDefault) {
    bool completed = false;
    FloatTo(1.0F, 0.1F).OnComplete([&] { completed = true; });
    Step(0.05F);
    EXPECT_FLOAT_EQ(value, 0.75F);
    EXPECT_FALSE(completed);
    Step(0.05F);
    // An eased value of exactly 1 writes the stored end itself, so the comparison can be exact.
    EXPECT_EQ(value, 1.0F);
    EXPECT_TRUE(completed);
    EXPECT_EQ(player.Count(), 0);
}

TEST_F(TweenTest, ReadsTheStartValueWhenItFirstStepsAfterTheDelay) {
    Tween t = FloatTo(10.0F, 1.0F).SetEase(Ease::Linear).SetDelay(0.5F);
    Step(0.3F);
    EXPECT_EQ(value, 0.0F);
    // Changed during the delay: a start read now gives 5 + (10 - 5) * 0.1 = 5.5, while one read at
    // creation would give 1.
    value = 5.0F;
    Step(0.3F);  // 0.1 s past the delay
    EXPECT_FLOAT_EQ(value, 5.5F);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, LoopTypesDecideWhereEachLoopRuns) {
    struct Case {
        LoopType Type;
        float Final;
        float MidSecondLoop;
    };
    const Case cases[] = {
        {LoopType::Restart, 1.0F, 0.5F},
        {LoopType::Yoyo, 0.0F, 0.5F},
        {LoopType::Incremental, 2.0F, 1.5F},
    };
    for (const Case& c : cases) {
        value = 0.0F;
        int steps = 0;
        FloatTo(1.0F, 1.0F).SetEase(Ease::Linear).SetLoops(2, c.Type).OnStepComplete([&] { ++steps; });
        // Halfway through the second loop: Restart runs up from 0 again and Yoyo runs back from 1,
        // both at 0.5, while Incremental starts from 1 and reaches 1.5.
        Step(1.5F);
        EXPECT_FLOAT_EQ(value, c.MidSecondLoop) << static_cast<int>(c.Type);
        // The total of 2.25 s overshoots the two loops; the value still rests at the end of the
        // last one.
        Step(0.75F);
        EXPECT_FLOAT_EQ(value, c.Final) << static_cast<int>(c.Type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(player.Count(), 0);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    Tween t = FloatTo(1.0F, 0.5F).SetLoops(-1).OnComplete([&] { completed = true; });
    // The 6 s span twelve loops of 0.5 s; with no last loop to jump to, Complete leaves the tween
    // playing.
    for (int i = 0; i < 20; ++i) Step(0.3F);
    t.Complete();
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, IntegerTweensRoundHalvesToEven) {
    int n = 0;
    To<int>([&] { return n; }, [&](int v) { n = v; }, 3, 1.0F, player).SetEase(Ease::Linear);
    Step(0.5F);  // 1.5
    EXPECT_EQ(n, 2);
    // Otherwise the first tween would go on writing n alongside the second.
    player.KillAll();
    n = 0;
    To<int>([&] { return n; }, [&](int v) { n = v; }, 4, 1.0F, player).SetEase(Ease::Linear);
    // Here 2.5 goes down to 2, while 1.5 above went up to 2; rounding halves up would give 3.
    Step(0.625F);  // 2.5
    EXPECT_EQ(n, 2);
}

TEST_F(TweenTest, VectorTweensMoveEveryComponent) {
    Math::Vector3 v(1.0F, 2.0F, 3.0F);
    To<Math::Vector3>([&] { return v; }, [&](Math::Vector3 x) { v = x; }, {3.0F, 2.0F, -1.0F}, 2.0F, player)
        .SetEase(Ease::Linear);
    Step(1.0F);
    EXPECT_TRUE(v.ExactlyEquals({2.0F, 2.0F, 1.0F}));
    Step(1.0F);
    EXPECT_TRUE(v.ExactlyEquals({3.0F, 2.0F, -1.0F}));
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheScaledStep) {
    FloatTo(1.0F, 1.0F).SetEase(Ease::Linear).SetUpdate(true);
    // Scaled time stands still, yet the real half second moves the tween.
    player.Update(0.0F, 0.5F);
    EXPECT_FLOAT_EQ(value, 0.5F);
    player.KillAll();
    value = 0.0F;
    FloatTo(1.0F, 1.0F).SetEase(Ease::Linear);
    player.Update(0.25F, 0.5F);
    EXPECT_FLOAT_EQ(value, 0.25F);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstStep) {
    bool completed = false;
    FloatTo(7.0F, 0.0F).OnComplete([&] { completed = true; });
    EXPECT_EQ(value, 0.0F);
    // Creating the tween wrote nothing; a step of zero length is enough to write the end and
    // complete.
    Step(0.0F);
    EXPECT_EQ(value, 7.0F);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CompleteKillAndPauseControlTheTween) {
    std::vector<const char*> calls;
    Tween t = FloatTo(4.0F, 1.0F).SetLoops(3, LoopType::Yoyo).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
        calls.push_back("kill");
    });
    t.Pause();
    Step(0.5F);
    EXPECT_EQ(value, 0.0F);
    t.Play();
    // Jumps to the end without a step: the completion callback runs first, then auto-kill runs the
    // kill callback.
    t.Complete();
    EXPECT_EQ(value, 4.0F);  // the third loop runs forward again
    EXPECT_EQ(calls, (std::vector<const char*>{"complete", "kill"}));
    EXPECT_FALSE(t.IsActive());

    value = 0.0F;
    Tween k = FloatTo(4.0F, 1.0F).SetAutoKill(false);
    // With auto-kill off, completing alone would leave the tween active; this writes the end and
    // then removes it.
    k.Kill(true);
    EXPECT_EQ(value, 4.0F);
    EXPECT_FALSE(k.IsActive());
}

TEST_F(TweenTest, RewindReturnsToTheStartPausedAndRestartWaitsTheDelayAgain) {
    Tween t = FloatTo(10.0F, 1.0F).SetEase(Ease::Linear).SetDelay(0.5F).SetLoops(2);
    Step(1.0F);  // half the first loop
    ASSERT_FLOAT_EQ(value, 5.0F);
    t.Rewind();
    EXPECT_EQ(value, 0.0F);
    EXPECT_FALSE(t.IsPlaying());
    Step(1.0F);
    EXPECT_EQ(value, 0.0F);

    t.Restart();
    Step(0.4F);
    EXPECT_EQ(value, 0.0F);  // still inside the delay
    // 0.6 s since the restart, less the 0.5 s delay, is a tenth of the loop: 10 * 0.1 = 1.
    Step(0.2F);
    EXPECT_FLOAT_EQ(value, 1.0F);
    Step(2.0F);  // both loops run again: the loop count started anew
    EXPECT_FLOAT_EQ(value, 10.0F);
    EXPECT_FALSE(t.IsActive());

    // Before its first step a tween has no start value to write.
    value = 3.0F;
    Tween fresh = FloatTo(10.0F, 1.0F);
    fresh.Rewind();
    EXPECT_EQ(value, 3.0F);
}

TEST_F(TweenTest, KillByTargetLeavesOtherTweensRunning) {
    int owner = 0;
    float other = 0.0F;
    FloatTo(1.0F, 1.0F).SetTarget(&owner);
    To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0F, 1.0F, player);
    player.Kill(&owner);
    EXPECT_EQ(player.Count(), 1);
    Step(1.0F);
    EXPECT_EQ(value, 0.0F);
    EXPECT_EQ(other, 1.0F);
}

// A kill's completion callbacks may kill and add tweens: the added ones are not killed with it
// and run from the next step; every tween of the target is visited once.
TEST_F(TweenTest, KillingATargetCompletesEachOfItsTweensOnceWhateverTheirCallbacksDo) {
    int owner = 0;
    int other = 0;
    int completions = 0;
    float added = 0.0F;
    float spared = 0.0F;
    FloatTo(1.0F, 1.0F).SetTarget(&owner).OnComplete([&] {
        ++completions;
        player.Kill(&other);
        To<float>([&] { return added; }, [&](float v) { added = v; }, 1.0F, 1.0F, player)
            .SetTarget(&owner)
            .SetEase(Ease::Linear);
    });
    To<float>([&] { return spared; }, [&](float v) { spared = v; }, 1.0F, 1.0F, player).SetTarget(&other);
    FloatTo(2.0F, 1.0F).SetTarget(&owner).OnComplete([&] { ++completions; });
    // The second owner tween completes after the first, so its 2 overwrites the 1. The first one's
    // callback has by then killed the spared tween and added one with the same target, which this
    // kill must pass over.
    player.Kill(&owner, true);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(value, 2.0F);
    EXPECT_EQ(player.Count(), 1) << "the tween the callback added";
    Step(0.5F);
    EXPECT_FLOAT_EQ(added, 0.5F);
    EXPECT_EQ(spared, 0.0F);
    player.KillAll();
    EXPECT_EQ(player.Count(), 0);
}

TEST_F(TweenTest, TweenMadeDuringAStepStartsOnTheNextFrame) {
    float second = 0.0F;
    FloatTo(1.0F, 0.5F).OnComplete([&] {
        To<float>([&] { return second; }, [&](float v) { second = v; }, 1.0F, 1.0F, player).SetEase(Ease::Linear);
    });
    // The first tween ends here and is auto-killed, so the one counted is the tween its callback
    // made.
    Step(0.5F);
    EXPECT_EQ(second, 0.0F);
    EXPECT_EQ(player.Count(), 1);
    Step(0.5F);
    EXPECT_FLOAT_EQ(second, 0.5F);
}

TEST_F(TweenTest, ThrowingCallbackKillsOnlyItsTween) {
    LogCapture capture;
    float other = 0.0F;
    FloatTo(1.0F, 1.0F).OnUpdate([] { throw std::runtime_error("boom"); });
    To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0F, 1.0F, player).SetEase(Ease::Linear);
    Step(0.5F);
    EXPECT_EQ(capture.Texts(LogLevel::Exception), std::vector<std::string>{"Tween killed after an error: boom"});
    EXPECT_EQ(player.Count(), 1);
    EXPECT_FLOAT_EQ(other, 0.5F);
}

TEST_F(TweenTest, MissingGetterStartsFromDefaultAndMissingSetterWritesNothing) {
    To<float>({}, [this](float v) { value = v; }, 2.0F, 1.0F, player).SetEase(Ease::Linear);
    // Writes nothing but still runs out its time, which is why the count reaches 0.
    To<float>([] { return 1.0F; }, {}, 2.0F, 1.0F, player);
    Step(0.5F);
    EXPECT_FLOAT_EQ(value, 1.0F);
    Step(0.5F);
    EXPECT_EQ(player.Count(), 0);
}

}  // namespace
}  // namespace Platform::Tween
