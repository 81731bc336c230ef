// The data-level check of buffs and talents: each kind of problem is listed once with its table,
// row and field, and the load's log leaves out what the store already logged.

#include <gtest/gtest.h>

#include <string>

#include "core/env/formula_manager.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/battle_content_check.h"
#include "data/tables/battle_tables.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Data;
using namespace ORV::Data::Testing;

// Gives each test a fresh store in which buff group 4 is the sole group, so any other group id is
// a missing reference. The log capture is declared before the store and the formula manager, so it
// is built first and also catches lines written while tables load.
class BattleContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        _formulas.SetStorage(_storage);
        _storage->AddFileBinary("buffGroup", Rows({Obj({{"id", 4}})}));
    }
    std::vector<ContentProblem> Check() { return CheckBattleContent(*_storage, _formulas); }

    Platform::LogCapture _log;
    std::shared_ptr<Storage> _storage = std::make_shared<Storage>();
    ORV::Project::FormulaManager _formulas;
};

// A valid deactivation, for rows whose test is about something else; without it they would add
// problems of their own.
Amf Deactivation() { return Obj({{"choice", "byDuration"}, {"duration", 2}}); }

TEST_F(BattleContentCheck, SoundRowsHaveNoProblems) {
    // Each reference here resolves: group 4 comes from SetUp, and the talent's target buff 1 is
    // this very row. The tests below break such links one at a time or together.
    _storage->AddFileBinary(
        "cardBuff", Rows({Obj({{"id", 1},
                               {"group", List({4})},
                               {"conf", Obj({{"deactivation", Deactivation()},
                                             {"effects", List({Obj({{"choice", "damageImpact"}, {"value", 5}})})}})}})}));
    _storage->AddFileBinary(
        "cardTalents",
        Rows({Obj({{"id", 2},
                   {"conf", Obj({{"trigger", Obj({{"choice", "fightStart"}})},
                                 {"targetFilter", Obj({{"choice", "All"}})},
                                 {"targetSort", Obj({{"choice", "None"}})},
                                 {"targetBuffs", List({1})}})},
                   {"formuls", List({Obj({{"name", "a"}, {"formula", "damage * 2 + level"}})})}})}));
    EXPECT_EQ(Check(), std::vector<ContentProblem>{});
}

TEST_F(BattleContentCheck, ListsEachKindOfProblem) {
    // Each effect has a different fault: the first misspells its choice by case, the second lacks
    // its items, and the third names buff 77, which does not exist. The negative duration and the
    // unknown group 9 make five problems for this row.
    _storage->AddFileBinary(
        "cardBuff",
        Rows({Obj({{"id", 1},
                   {"group", List({9})},
                   {"conf", Obj({{"deactivation", Obj({{"choice", "byDuration"}, {"duration", -1}})},
                                 {"effects", List({Obj({{"choice", "DamageImpact"}}),
                                                   Obj({{"choice", "applyBuffsOnHealth"}}),
                                                   Obj({{"choice", "applyBuffsOnDeactivate"}, {"buffs", List({77})}})})}})}})}));
    // Two faults: a negative cast duration and a formula that ends after its operator.
    _storage->AddFileBinary(
        "cardTalents",
        Rows({Obj({{"id", 2},
                   {"castDuration", -0.5},
                   {"conf", Obj({{"trigger", Obj({{"choice", "byCooldown"}})},
                                 {"targetFilter", Obj({{"choice", "All"}})},
                                 {"targetSort", Obj({{"choice", "None"}})}})},
                   {"formuls", List({Obj({{"name", "bad"}, {"formula", "1 +"}})})}})}));
    std::vector<std::string> found;
    // Reduces each problem to table, row and field, so the wording of the messages can change
    // without touching this test. The order is compared as well, and it follows the check, not the
    // source: effects come before the deactivation that precedes them in the row.
    for (const ContentProblem& p : Check()) found.push_back(p.Table + "[" + std::to_string(p.Row) + "]." + p.Field);
    EXPECT_EQ(found, (std::vector<std::string>{"cardBuff[1].Effects", "cardBuff[1].Effects.Items",
                                               "cardBuff[1].Effects.Buffs", "cardBuff[1].Deactivation.Duration",
                                               "cardBuff[1].Group", "cardTalents[2].CastDuration",
                                               "cardTalents[2].Formuls"}));
}

TEST_F(BattleContentCheck, RecordsWithoutAVariantAreLoggedOnce) {
    _storage->AddFileBinary("cardTalents",
                            Rows({Obj({{"id", 3}, {"conf", Obj({{"trigger", Obj({{"choice", "onSpawn"}})}})}})}));
    const auto storeLines = _log.Texts(Platform::LogLevel::Error).size();
    // The store itself reports the unknown trigger choice while the table is added, before any
    // check has run.
    EXPECT_EQ(storeLines, 1u);
    const auto problems = Check();
    ASSERT_EQ(problems.size(), 3u);  // the trigger, the filter and the sort
    // The flag keeps LogContentProblems from repeating a line the store has already written; the
    // missing filter was not logged there, so it still needs one.
    EXPECT_TRUE(problems[0].LoggedByStore);
    EXPECT_FALSE(problems[1].LoggedByStore);
    LogContentProblems(problems);
    LogContentProblems({problems[1], problems[1]});
    const auto lines = _log.Texts(Platform::LogLevel::Error);
    // One line comes from the store and two from the first call, for the filter and the sort. The
    // second call adds one although it was given the same problem twice, so duplicates are dropped
    // within a call but not between calls: 1 + 2 + 1 = 4.
    ASSERT_EQ(lines.size(), storeLines + 2 + 1);
    EXPECT_EQ(lines[1], "cardTalents[3].TargetFilter: no variant: the choice is missing");
}

// The store runs the check when its load is through and logs each problem once, however often
// the check runs again; a later file adds only its own new lines.
TEST_F(BattleContentCheck, TheLoadLogsEachProblemOnce) {
    // Sound apart from target buff 8, which no table holds yet.
    _storage->AddFileBinary("cardTalents", Rows({Obj({{"id", 2},
                                                      {"conf", Obj({{"trigger", Obj({{"choice", "fightStart"}})},
                                                                    {"targetFilter", Obj({{"choice", "All"}})},
                                                                    {"targetSort", Obj({{"choice", "None"}})},
                                                                    {"targetBuffs", List({8})}})}})}));
    Platform::Engine::Routine preload = _storage->Preload(nullptr);
    // The preload advances one step per MoveNext, so it has to be driven to its end before the
    // check has run.
    while (preload.MoveNext()) {
    }
    const std::vector<std::string> first{"cardTalents[2].TargetBuffs: names the missing row 8"};
    EXPECT_EQ(_log.Texts(Platform::LogLevel::Error), first);

    // The problem is still returned, because it still exists, but the log does not grow.
    EXPECT_EQ(_storage->CheckContent().size(), 1u);
    EXPECT_EQ(_log.Texts(Platform::LogLevel::Error), first);

    // Row 8 resolves the talent's reference, while row 9 brings a new fault with its unknown group
    // 5.
    _storage->AddFileBinary("cardBuff", Rows({Obj({{"id", 8}, {"conf", Obj({{"deactivation", Deactivation()}})}}),
                                              Obj({{"id", 9}, {"group", List({5})}, {"conf", Obj({{"deactivation", Deactivation()}})}})}));
    // The count is again 1, but for a different problem: the returned list describes the content
    // as it is now, while the log keeps the old line and gains the new one.
    EXPECT_EQ(_storage->CheckContent().size(), 1u);
    std::vector<std::string> both = first;
    both.push_back("cardBuff[9].Group: names the missing row 5");
    EXPECT_EQ(_log.Texts(Platform::LogLevel::Error), both);
}

}  // namespace
