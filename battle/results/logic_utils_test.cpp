/*
 * Checks the winner and team rules by tables of cases, including ties, the Mob team and values
 * that must be refused.
 */
#include "battle/results/logic_utils.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace ORV::Battle::Logic {
namespace {

TEST(LogicUtilsTest, WinnerOfTwoTeamValues) {
    // The pair -1 and 0 shows that the values are compared as signed numbers and that 0 is not
    // treated as a missing value.
    struct Case {
        int Blue, Red;
        WinnerType Winner;
    } cases[] = {{70, 70, WinnerType::Nobody}, {70, 40, WinnerType::Blue}, {40, 70, WinnerType::Red}, {0, 0, WinnerType::Nobody},
                 {-1, 0, WinnerType::Red}};
    for (const Case& c : cases) EXPECT_EQ(LogicUtils::GetWinnerType(c.Blue, c.Red), c.Winner) << c.Blue << " " << c.Red;
}

TEST(LogicUtilsTest, IsWinnerOnlyForTheWinningSide) {
    struct Case {
        WinnerType Winner;
        Team Side;
        bool Wins;
    } cases[] = {{WinnerType::Blue, Team::Blue, true},  {WinnerType::Blue, Team::Red, false},
                 {WinnerType::Red, Team::Red, true},    {WinnerType::Red, Team::Blue, false},
                 {WinnerType::Nobody, Team::Blue, false}, {WinnerType::Nobody, Team::Red, false},
                 {WinnerType::Blue, Team::Mob, false}};
    // The casts are there for the failure text, as a scoped enumeration does not convert to a
    // number by itself.
    for (const Case& c : cases)
        EXPECT_EQ(LogicUtils::IsWinner(c.Winner, c.Side), c.Wins) << static_cast<int>(c.Winner) << static_cast<int>(c.Side);
}

TEST(LogicUtilsTest, InvertAndToWinnerTypeRefuseOtherTeams) {
    EXPECT_EQ(LogicUtils::Invert(Team::Blue), Team::Red);
    EXPECT_EQ(LogicUtils::Invert(Team::Red), Team::Blue);
    EXPECT_EQ(LogicUtils::ToWinnerType(Team::Blue), WinnerType::Blue);
    EXPECT_EQ(LogicUtils::ToWinnerType(Team::Red), WinnerType::Red);
    EXPECT_EQ(LogicUtils::ToWinnerType(Team::Mob), WinnerType::Nobody);
    // Caught by hand because the message is checked as well as the type; FAIL ends the test if
    // Invert returns.
    try {
        LogicUtils::Invert(Team::Mob);
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "team");
    }
    // 7 matches no case in ToWinnerType, so control leaves the switch and reaches the throw behind
    // it.
    EXPECT_THROW(LogicUtils::ToWinnerType(static_cast<Team>(7)), std::out_of_range);
}

}  // namespace
}  // namespace ORV::Battle::Logic
