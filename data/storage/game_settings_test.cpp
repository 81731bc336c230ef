// The tuning rows read leniently: every nested record with good, missing and ill-typed values,
// the keys whose names differ from their fields, and the references into other tables.

#include "data/tables/game_settings.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "platform/log/log_capture.h"
#include "platform/random/generator.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Platform::LogLevel;

// Content keys and field names are mapped by hand: photonRttTreshold fills RelayRttTreshold, while
// rttTreshold fills RttTreshold. Two different numbers are used so that a mix-up of these
// near-identical keys shows.
TEST(GameSettingsRow, KeysThatDifferFromTheirFieldsAreRead) {
    // A null store is enough because the test reads plain values and follows no reference into
    // another table. The values come in mixed types on purpose: the number 1 for a bool and the
    // string "20" for a float.
    const auto row = GameSettings::Create(nullptr, Obj({{"photonRttTreshold", 0.25}, {"rttTreshold", 0.5},
                                                        {"showFacebookSubscribeButton", 1}, {"deckSize", 8},
                                                        {"enableAbortSystem", Flag(true)}, {"coopAbortNoUnitsTimer", "20"}}));
    EXPECT_FLOAT_EQ(row->RelayRttTreshold, 0.25f);
    EXPECT_FLOAT_EQ(row->RttTreshold, 0.5f);
    EXPECT_TRUE(row->ShowSocialSubscribeButton);
    EXPECT_EQ(row->DeckSize, 8);
    EXPECT_TRUE(row->EnableAbortSystem);
    EXPECT_FLOAT_EQ(row->CoopAbortNoUnitsTimer, 20.0f);

    const auto match = MatchSettings::Create(nullptr, Obj({{"photonPingsUpdateCooldown", 600}, {"matchingCoopOnlyBots", 1}}));
    EXPECT_EQ(match->RelayPingsUpdateCooldown, 600);
    EXPECT_TRUE(match->MatchingCoopOnlyBots);
    // matchingDuelOnlyBots is left out of the row, so this catches both flags being fed from the
    // one key that is present.
    EXPECT_FALSE(match->MatchingDuelOnlyBots);
}

TEST(GameSettingsRow, NestedRecordsReadLenientlyAndDefaultWhenAbsent) {
    // The second mob has an unusable card and no count. It must stay in the list as a record of
    // zeros, so the positions of the other mobs do not shift.
    const auto full = GameSettings::Create(
        nullptr, Obj({{"mobs", List({Obj({{"card", 8}, {"count", 3}}), Obj({{"card", "x"}})})},
                      {"teamModeRounds", List({Obj({{"startSummons", 4}, {"castleHp", "1000"}, {"preparationTimer", 20.5},
                                                    {"fightTimer", 60}, {"roundMod", 1.2}})})},
                      {"botFightUndoDelay", Obj({{"min", 1}, {"max", 4}})},
                      {"botThinkingTime", Obj({{"min", 1.5}, {"max", 3}})}}));
    ASSERT_EQ(full->Mobs.size(), 2u);
    EXPECT_EQ(full->Mobs[0]->_Card.Id, 8);
    EXPECT_EQ(full->Mobs[0]->Count, 3);
    // Text without a number falls back to 0, whereas the numeric text "1000" of castleHp below is
    // read as 1000.
    EXPECT_EQ(full->Mobs[1]->_Card.Id, 0);
    EXPECT_EQ(full->Mobs[1]->Count, 0);
    ASSERT_EQ(full->TeamModeRounds.size(), 1u);
    const auto& round = *full->TeamModeRounds[0];
    EXPECT_EQ(round.StartSummons, 4);
    // winSummons is missing from the round, so this is the default inside a record that is
    // otherwise filled.
    EXPECT_EQ(round.WinSummons, 0);
    EXPECT_EQ(round.CastleHp, 1000);
    EXPECT_FLOAT_EQ(round.PreparationTimer, 20.5f);
    EXPECT_FLOAT_EQ(round.FightTimer, 60.0f);
    EXPECT_FLOAT_EQ(round.RoundMod, 1.2f);
    EXPECT_EQ(full->BotFightUndoDelay->Min(), 1);
    EXPECT_EQ(full->BotFightUndoDelay->Max(), 4);
    // The draws are checked against their bounds, both ends included, and not against exact
    // values, so the test does not depend on the sequence the generator yields.
    Platform::Random::Generator generator(7);
    for (int i = 0; i < 200; ++i) {
        const float draw = full->BotThinkingTime->GetRandom(generator);
        EXPECT_GE(draw, 1.5f);
        EXPECT_LE(draw, 3.0f);
    }

    // The first row has no keys; the second has a number or text where a list or range object
    // belongs. Both must end the same way, and botFightUndoDelay is absent from both. The range
    // records are dereferenced without a check, so they have to exist even when the content has
    // none.
    for (const Amf& empty : {Obj({}), Obj({{"mobs", 3}, {"teamModeRounds", "x"}, {"botThinkingTime", 2}})}) {
        const auto row = GameSettings::Create(nullptr, empty);
        EXPECT_TRUE(row->Mobs.empty());
        EXPECT_TRUE(row->TeamModeRounds.empty());
        EXPECT_EQ(row->BotFightUndoDelay->Min(), 0);
        EXPECT_EQ(row->BotFightUndoDelay->Max(), 0);
        EXPECT_FLOAT_EQ(row->BotThinkingTime->Max(), 0.0f);
    }
}

// The two modes are separate lists under one roundUnits object, so each is given a different
// length and different numbers.
TEST(CoreSettingsRow, RoundUnitsPerModeReadLenientlyAndDefaultWhenAbsent) {
    const auto row = CoreSettings::Create(
        nullptr, Obj({{"fallbackTimer", 5}, {"disableResurrections", 1},
                      {"roundUnits", Obj({{"duel", List({Obj({{"roundIndex", 0}, {"units", 4}}), Obj({{"units", "6"}})})},
                                          {"coop", List({Obj({{"roundIndex", 2}, {"units", 8}})})}})}}));
    EXPECT_FLOAT_EQ(row->FallbackTimer, 5.0f);
    EXPECT_TRUE(row->DisableResurrections);
    ASSERT_EQ(row->RoundUnits->Duel.size(), 2u);
    // The second duel record has no roundIndex and gets 0, the same index as the first. Both stay,
    // because the list is kept by position and not keyed by roundIndex.
    EXPECT_EQ(row->RoundUnits->Duel[1]->RoundIndex, 0);
    EXPECT_EQ(row->RoundUnits->Duel[1]->Units, 6);
    ASSERT_EQ(row->RoundUnits->Coop.size(), 1u);
    EXPECT_EQ(row->RoundUnits->Coop[0]->RoundIndex, 2);

    // The data goes missing at three depths: no roundUnits at all, roundUnits that is not an
    // object, and an object whose duel is not a list and whose coop is absent.
    for (const Amf& empty : {Obj({}), Obj({{"roundUnits", 5}}), Obj({{"roundUnits", Obj({{"duel", "x"}})}})}) {
        const auto none = CoreSettings::Create(nullptr, empty);
        // This has to stop the test on failure, since the next lines dereference the record.
        ASSERT_NE(none->RoundUnits, nullptr);
        EXPECT_TRUE(none->RoundUnits->Duel.empty());
        EXPECT_TRUE(none->RoundUnits->Coop.empty());
        EXPECT_FALSE(none->DisableResurrections);
    }
}

TEST(UiSettingsRow, SwipeLimits) {
    const auto row = UiSettings::Create(nullptr, Obj({{"maxSwipeHorizontalOffset", 0.3}, {"maxSwipeDuration", "0.5"},
                                                     {"minSwipeLength", Flag(true)}}));
    EXPECT_FLOAT_EQ(row->MaxSwipeHorizontalOffset, 0.3f);
    EXPECT_FLOAT_EQ(row->MaxSwipeDuration, 0.5f);
    // Read from an empty row, so this is the default and not a converted value.
    EXPECT_FLOAT_EQ(UiSettings::Create(nullptr, Obj({}))->MinSwipeLength, 0.0f);
}

// Skills are referenced by their code, while bots, bot levels and cards are referenced by id, and
// the two kinds of miss are reported differently.
TEST(GameSettingsRow, ReferencesResolveInTheStoreAndAMissIsNullWithTheStoresLine) {
    ORV::Data::Storage store;
    Platform::LogCapture log;
    store.AddFileBinary("skills", Encode(Rows({Obj({{"id", 1}, {"code", "LEAGUE_RATING"}})})));
    store.AddFileBinary("bots", Encode(Rows({Obj({{"id", 2}})})));
    store.AddFileBinary("botLevels", Encode(Rows({Obj({{"id", 3}})})));
    store.AddFileBinary("cards", Encode(Rows({Obj({{"id", 8}})})));
    // The settings are a single object and not rows by key, so they are encoded without Rows. Hits
    // and misses are mixed: "NOPE" names no skill, bot level 4 is asked for while only 3 is
    // loaded, and card 9 does not exist.
    store.AddFileBinary("gameSettings", Encode(Obj({{"skillLeagueRating", "LEAGUE_RATING"}, {"skillLeagueRatingMax", "NOPE"},
                                                    {"defaultBot", 2}, {"defaultBotLevel", 4}, {"minUnlockLeague", 0},
                                                    {"mobs", List({Obj({{"card", 8}}), Obj({{"card", 9}})})}})));
    const GameSettings& row = *store.GameSettings();
    EXPECT_EQ(row.SkillLeagueRating(), store.Skills()->Find(1));
    EXPECT_EQ(row.SkillLeagueRatingMax(), nullptr);
    EXPECT_EQ(row.DefaultBot(), store.Bots()->Find(2));
    EXPECT_EQ(row.DefaultBotLevel(), nullptr);
    // An id of 0 and a key that is absent both mean no reference. They give null and, as the exact
    // log check below shows, no error line.
    EXPECT_EQ(row.MinUnlockLeague(), nullptr);
    EXPECT_EQ(row.DefaultDailyRewardId(), nullptr);
    EXPECT_EQ(row.Mobs[0]->Card(), store.Cards()->Find(8));
    EXPECT_EQ(row.Mobs[1]->Card(), nullptr);
    // The whole list is compared, so it also proves that the unknown skill code logs no error. The
    // 0 in MobData[0] is not a list position: the record that misses is the second mob.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Can't GetFrom DefaultBotLevel with id 4 from GameSettings[0]",
                                        "Can't GetFrom Card with id 9 from MobData[0]"}));

    // A code that named no skill is searched again once the skill exists.
    store.AddFileBinary("skills", Encode(Rows({Obj({{"id", 1}, {"code", "LEAGUE_RATING"}}), Obj({{"id", 2}, {"code", "NOPE"}})})));
    // The settings were not loaded again; the same row object is asked a second time, so the
    // earlier miss must not have been remembered.
    EXPECT_EQ(row.SkillLeagueRatingMax(), store.Skills()->Find(2));
}

}  // namespace
}  // namespace ServerData
