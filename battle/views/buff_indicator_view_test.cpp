/*
 * Drives the buff indicator and its pool by hand, with the test itself calling the event that ends
 * a level-up. The indicator tests follow one cell through filling, preparing and the event, and
 * read the drawn values after each step. The pool test checks the counts and that a returned
 * indicator is handed out again.
 */
#include "battle/views/buff_indicator_view.h"

#include <gtest/gtest.h>

namespace ORV::Battle::Views {
namespace {

TEST(BuffIndicator, ShowsTheCountBeforeTheNewBuffUntilTheLevelUpEvent) {
    struct Case {
        std::int32_t Count;
        const char* Prepared;
        const char* After;
    };
    // A count of 0 prepared shows 0, never -1.
    for (const Case& c : {Case{3, "2", "3"}, Case{1, "0", "1"}, Case{0, "0", "0"}}) {
        BuffIndicatorView indicator;
        indicator.Fill(c.Count, true, {1, 2}, false);
        EXPECT_EQ(indicator.Text, std::to_string(c.Count));
        indicator.SetPrepare(true);
        EXPECT_EQ(indicator.Text, c.Prepared);
        // A marker text shows whether a second prepare writes the label again; it must leave it
        // alone.
        indicator.Text = "kept";
        indicator.PrepareAnimation();  // once per preparation
        EXPECT_EQ(indicator.Text, "kept");
        // Ending the preparation keeps the old number on show; the new one waits for the event.
        indicator.SetPrepare(false);
        EXPECT_EQ(indicator.Text, c.Prepared);
        indicator.OnAnimatorEvent();
        EXPECT_EQ(indicator.Text, c.After);
        // A count of 3 gives 70 + 10 * 3 = 100, a count of 0 the bare base of 70.
        EXPECT_FLOAT_EQ(indicator.FontSize, 70.0f + 10.0f * static_cast<float>(c.Count));
    }
}

TEST(BuffIndicator, ContentPicksColourHighlightAndClearsThePreparation) {
    BuffIndicatorView indicator;
    indicator.PrepareAnimation();
    indicator.UpdateContent(2, false, {0, 4}, true);
    EXPECT_FALSE(indicator.LevelUpPrepare);
    EXPECT_EQ(indicator.TextColor, indicator.EmptyColor);
    EXPECT_TRUE(indicator.SpriteShown);
    EXPECT_EQ(indicator.Coords, Logic::Coords(0, 4));
    indicator.UpdateContent(2, true, {0, 4}, false);
    EXPECT_EQ(indicator.TextColor, indicator.HeroColor);
    indicator.OnAnimatorEvent();  // no level-up fired: nothing changes
    EXPECT_EQ(indicator.Text, "2");
    indicator.FixTextSortingLayer();
    EXPECT_EQ(indicator.SortingLayer, "Effects");
}

TEST(BuffIndicator, ThePoolReusesReturnedIndicatorsAndIgnoresStrangers) {
    BuffIndicatorPool pool(2);
    auto* a = pool.Take();
    auto* b = pool.Take();
    EXPECT_EQ(pool.Shown(), 2u);
    pool.Return(a);
    pool.Return(a);  // twice: once
    BuffIndicatorView stranger;
    pool.Return(&stranger);
    // Of the three returns only the first one of a counts, so b is still out.
    EXPECT_EQ(pool.Shown(), 1u);
    EXPECT_EQ(pool.Take(), a);
    (void)pool.Take();  // past the reserve: one more is made
    EXPECT_EQ(pool.Size(), 3u);
    pool.Return(b);
    EXPECT_EQ(pool.Shown(), 2u);
}

}  // namespace
}  // namespace ORV::Battle::Views
