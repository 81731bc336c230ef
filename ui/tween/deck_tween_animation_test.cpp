/*
 * Drives a DeckTweenAnimation with a hand-moved clock on a screen 1000 wide and checks card
 * positions, the playing flag and the layout group's state. The Deck fixture sets a straight
 * curve, flights of 1 s and starts 0.5 s apart. Tests add cards, start the player and call Step to
 * let time pass. Cards must exist before PlayAll, because it records the row's children once.
 */
#include "ui/tween/deck_tween_animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/time/clock.h"
#include "platform/ui/horizontal_layout_group.h"

namespace Modules::UI {
namespace {

using Platform::Engine::GameObject;
using Platform::Math::Vector3;

struct Deck : ::testing::Test {
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    GameObject& Row = GameObject::Create("Row");
    Platform::UI::HorizontalLayoutGroup& Group = Row.AddComponent<Platform::UI::HorizontalLayoutGroup>();
    DeckTweenAnimation& Player = Row.AddComponent<DeckTweenAnimation>();

    Deck() {
        Platform::Engine::Screen::SetResolution(1000, 2000);
        Player.LayoutGroup = &Group;
        Player.Curve = Platform::Animation::AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
        Player.SingleCardDuration = 1.0f;
        Player.CardTimeOffset = 0.5f;
    }
    GameObject& Card(float x) {
        GameObject& card = GameObject::Create("Card", &Row.GetTransform());
        card.GetTransform().SetPosition({x, 5.0f, 0.0f});
        return card;
    }
    void Step(double seconds) {
        // The clock moves first, so the frame's Update already sees the new time.
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
};

TEST_F(Deck, TheLastCardFliesInFirstFromTheRightEdgeAlongTheCurve) {
    GameObject& first = Card(0.0f);
    GameObject& second = Card(100.0f);
    Player.PlayAll();
    EXPECT_TRUE(Player.IsPlaying());
    EXPECT_FALSE(Group.Enabled()) << "the row does not move the cards during the flight";
    ASSERT_EQ(Player.Cards().size(), 2u);
    EXPECT_EQ(Player.Cards()[0].StartPosition, (Vector3{1100.0f, 5.0f, 0.0f}));
    EXPECT_EQ(Player.Cards()[0].FinalPosition, (Vector3{100.0f, 5.0f, 0.0f}));
    struct Frame {
        float First, Second;
        bool Playing;
    };
    // Second card (the last child) over 0..1 s, the first over 0.5..1.5 s; the flight ends after 2 s.
    const Frame frames[] = {{1000.0f, 850.0f, true}, {1000.0f, 600.0f, true}, {750.0f, 350.0f, true},
                            {500.0f, 100.0f, true},  {250.0f, 100.0f, true},  {0.0f, 100.0f, true},
                            {0.0f, 100.0f, true},    {0.0f, 100.0f, true},    {0.0f, 100.0f, false}};
    // After 0.75 s the second card is at 1100 - 750 = 350, while the first, started at 0.5 s, has
    // flown a quarter of its way: 1000 - 250 = 750.
    for (const Frame& f : frames) {
        Step(0.25);
        EXPECT_FLOAT_EQ(first.GetTransform().Position().X, f.First);
        EXPECT_FLOAT_EQ(second.GetTransform().Position().X, f.Second);
        EXPECT_EQ(Player.IsPlaying(), f.Playing);
    }
    EXPECT_TRUE(Group.Enabled());
}

TEST_F(Deck, ARowWithoutCardsEndsAfterOneFlight) {
    Player.PlaySequence("any name");
    Step(0.5);
    Step(0.5);
    // With no cards the end is 1 + 0.5 * 0 = 1 s; the comparison with the end is strict, so at
    // exactly 1 s the player still runs.
    EXPECT_TRUE(Player.IsPlaying());
    Step(0.01);
    EXPECT_FALSE(Player.IsPlaying());
}

TEST_F(Deck, CardsStandStillWhileTheGameClockIsPaused) {
    GameObject& card = Card(0.0f);
    // Game time stands, so the elapsed time stays 0 however many frames run and the card waits at
    // 0 + 1000.
    Driver.SetTimeScale(0.0f);
    Step(0.0);
    Player.PlayAll();
    for (int i = 0; i < 4; ++i) Step(0.25);
    EXPECT_EQ(card.GetTransform().Position().X, 1000.0f);
    EXPECT_TRUE(Player.IsPlaying());
}

TEST_F(Deck, AFlightOfNoDurationPutsTheCardsInPlaceEvenAtItsFirstInstant) {
    GameObject& card = Card(40.0f);
    // Elapsed time and duration are both 0 here; progress counts as 1, so the card goes the whole
    // way from 1040 to 40.
    Player.SingleCardDuration = 0.0f;
    Player.CardTimeOffset = 0.0f;
    Driver.SetTimeScale(0.0f);
    Step(0.0);
    Player.PlayAll();
    Step(0.25);
    EXPECT_EQ(card.GetTransform().Position().X, 40.0f) << "not a division of 0 by 0";
    EXPECT_FALSE(std::isnan(card.GetTransform().Position().Y));
}

TEST_F(Deck, StopAllEndsTheFlightAndGivesTheRowBack) {
    Card(0.0f);
    Player.PlayAll();
    Step(0.25);
    Player.StopAll();
    EXPECT_FALSE(Player.IsPlaying());
    EXPECT_TRUE(Group.Enabled());
}

}  // namespace
}  // namespace Modules::UI
