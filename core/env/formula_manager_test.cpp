/*
 * Exercises formula evaluation through Calc: rounding functions, named variables, content paths,
 * log output and rejected input. The fixture gives the manager an in-memory storage whose
 * ValueReads counter shows how often content was consulted. Tests that check the log open a
 * LogCapture before calling Calc, so that the lines written by that call land in it.
 */
#include "core/env/formula_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/memory_storage.h"
#include "platform/log/log_capture.h"

namespace ORV::Project {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;

class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override { Formulas.SetStorage(Storage); }

    std::shared_ptr<Data::MemoryStorage> Storage = std::make_shared<Data::MemoryStorage>();
    FormulaManager Formulas;
};

// Ties go towards positive infinity: r(2.5) is 3 and r(-2.5) is -2. Floor and ceiling keep their
// direction below zero, so -1.5 gives -2 and -1. Capital letters name the same functions.
TEST_F(FormulaTest, RoundFloorAndCeilingFollowTheirRules) {
    struct Case {
        const char* Formula;
        float Expected;
    };
    const Case cases[] = {
        {"r(2.5)", 3.0F},   {"r(3.5)", 4.0F},   {"r(-2.5)", -2.0F}, {"r(2.4999)", 2.0F}, {"r(1.4999)", 2.0F},
        {"f(-1.5)", -2.0F}, {"c(-1.5)", -1.0F}, {"R(2.5)", 3.0F},   {"F(-1.5)", -2.0F},  {"C(-1.5)", -1.0F},
        {"f(2.7) + c(0.2)", 3.0F},               {"max(2, 5) - min(2, 5)", 3.0F},         {"abs(-4)", 4.0F},
    };
    for (const Case& c : cases) EXPECT_EQ(Formulas.Calc(c.Formula), c.Expected) << c.Formula;
}

TEST_F(FormulaTest, LogsFunctionsAndTheResult) {
    LogCapture capture;
    // 3 from the rounding plus 2 from the root gives 5. Function lines come in the order of the
    // calls, and the whole formula comes last.
    EXPECT_EQ(Formulas.Calc("r(2.5) + sqrt(4)"), 5.0F);
    EXPECT_EQ(capture.Texts(LogLevel::Info), (std::vector<std::string>{
                                                 "#formula# Function: r(2.5) = 3",
                                                 "#formula# Function: sqrt(4) = ",
                                                 "#formula# r(2.5) + sqrt(4) = 5",
                                             }));
}

TEST_F(FormulaTest, VariablesComeFirstAndReadNoContent) {
    LogCapture capture;
    EXPECT_EQ(Formulas.Calc("level * 2", FormulaManager::Variables{{"level", 3}}), 6.0F);
    // A name found among the variables must not touch storage, and it gets no Parameter line of
    // its own.
    EXPECT_EQ(Storage->ValueReads, 0);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"#formula# level * 2 = 6"});
}

TEST_F(FormulaTest, OtherNamesAreContentPathsAndUnderscoreIsZero) {
    Storage->Values["cards.12.damage"] = 2.5F;
    LogCapture capture;
    // 2.5 * 4 + 0 + 0 = 10. The two dotted paths account for both reads; hp comes from the
    // variables and the underscore is neither read nor logged. A path without a value counts as 0
    // instead of failing.
    EXPECT_EQ(Formulas.Calc("cards.12.damage * hp + _ + nothing.1.here", FormulaManager::Variables{{"hp", 4}}), 10.0F);
    EXPECT_EQ(Storage->ValueReads, 2);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "#formula# Parameter: cards.12.damage = 2.5",
                                   "#formula# Parameter: nothing.1.here = 0",
                                   "#formula# cards.12.damage * hp + _ + nothing.1.here = 10",
                               }));
}

TEST_F(FormulaTest, WithoutContentTheResultIsZeroAndNothingIsLogged) {
    // This manager never gets a storage, so even a formula of plain numbers gives 0.
    FormulaManager empty;
    LogCapture capture;
    EXPECT_EQ(empty.Calc("1 + 2"), 0.0F);
    EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(FormulaTest, FormulasTheEvaluatorRejectsThrowItsError) {
    // An unfinished sum, a missing argument, an open bracket, a surplus argument and an unknown
    // function. Unlike an unknown content path, none of them falls back to 0.
    for (const char* formula : {"1 +", "r()", "(2", "r(1, 2)", "unknownfn(3)"}) {
        EXPECT_THROW(Formulas.Calc(formula), std::runtime_error) << formula;
    }
}

}  // namespace
}  // namespace ORV::Project
