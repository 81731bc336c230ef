// Battles on the talents pack: cards whose talents use every trigger and every effect kind. The
// casts really happen (counted per trigger from the units' active talents, and the effect kinds
// from the buffs those talents give), and every client agrees with the master on every frame,
// whatever its seat and engine frame pattern.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "battle/controllers/battle_manager.h"
#include "battle/loop/testing/headless_battle.h"
#include "data/tables/card_buff.h"
#include "data/tables/card_talents.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/views/testing/pack_templates.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/loop/testing/same_battle.h"

namespace HeadlessBattles {
namespace {

namespace Testing = ORV::Battle::Testing;
using ServerData::CardBuff;
using ServerData::CardTalents;
using Trigger = CardTalents::ConfStruct::TriggersE;
using Kind = ServerData::EffectsChoiceItem::EffectInfosE;

const std::filesystem::path Assets = CB_ASSETS_DIR;
const std::filesystem::path Battles = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/battles";

// Casts a unit never holds as its active talent at a frame start (one before an attack impact
// has no duration; one on death is let go within its frame) are seen through a lasting buff of
// theirs that nothing else gives: buff id to talent id.
const std::map<std::int32_t, std::int32_t> MarkerBuffs = {{125, 16}, {126, 4}, {127, 19}};

struct Tally {
    std::map<Trigger, std::int32_t> Casts;
    std::set<Kind> Kinds;
};

class TalentsBattle : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::LoadSimPack(CB_TALENTS_PACK, Assets / "Content/Facts", Pack);
        *Templates = ORV::Battle::Views::Testing::PackTemplates(Assets, Pack.Storage);
    }

    Testing::HeadlessInput Input(const char* file) const {
        return Testing::ParseSquads(Testing::ReadTextFile(Battles / file));
    }

    void AddKinds(const std::vector<std::int32_t>& ids, Tally& tally) {
        for (std::int32_t id : ids) {
            const CardBuff* row = Pack.Storage.CardBuffs()->Find(id);
            if (row == nullptr || row->Conf == nullptr) continue;
            for (const auto& effect : row->Conf->Effects) {
                if (effect != nullptr) tally.Kinds.insert(effect->EffectInfosType());
            }
        }
    }

    // Watches the master's units at the start of each frame.
    Testing::HeadlessOptions Counting(Tally& tally, std::set<std::tuple<std::int32_t, std::uint32_t, std::int64_t>>& seen) {
        Testing::HeadlessOptions options;
        options.Seed = 3;
        options.Tamper = [this, &tally, &seen](std::size_t client, std::int32_t round, std::int32_t,
                                               ORV::Battle::Logic::BattleManager& units) {
            if (client != 0) return;
            // A talent cast on death is held by a unit of the dead list.
            for (const auto& list : {units.Units, units.DeadUnits}) {
              for (const auto handle : list) {
                const auto* unit = units.Get(handle);
                if (unit == nullptr) continue;
                const CardTalents* talent = unit->ActiveTalent;
                if (talent != nullptr && talent->Conf != nullptr &&
                    seen.emplace(round, handle.Slot, unit->LastTalentFrame).second) {
                    ++tally.Casts[talent->Conf->TriggersType()];
                    AddKinds(talent->Conf->CasterBuffs, tally);
                    AddKinds(talent->Conf->TargetBuffs, tally);
                }
                std::vector<std::int32_t> held;
                unit->BuffHolder().ForeachBuffs(
                    [](void* into, const CardBuff& row) {
                        static_cast<std::vector<std::int32_t>*>(into)->push_back(row.Id);
                        return false;
                    },
                    &held);
                for (std::int32_t id : held) {
                    const auto marker = MarkerBuffs.find(id);
                    if (marker == MarkerBuffs.end() || !seen.emplace(round, handle.Slot, -id).second) continue;
                    const CardTalents* marked = Pack.Storage.CardTalents()->Find(marker->second);
                    if (marked == nullptr || marked->Conf == nullptr) continue;
                    ++tally.Casts[marked->Conf->TriggersType()];
                    AddKinds(marked->Conf->CasterBuffs, tally);
                    AddKinds(marked->Conf->TargetBuffs, tally);
                }
                AddKinds(held, tally);
              }
            }
        };
        return options;
    }

    Testing::SimPack Pack;
    // The cards' view templates, read at set-up: the fight's animation lengths.
    std::shared_ptr<ORV::Battle::Views::CardViewTemplates> Templates = std::make_shared<ORV::Battle::Views::CardViewTemplates>();
    Testing::HeadlessContent Content{Pack.Storage, Pack.Settings, Pack.Tweaks,
                    [templates = Templates](const ServerData::Cards& card, std::string_view animation) {
                        return templates->Seconds(card, animation);
                    },
                    [templates = Templates](const ServerData::Cards& card) { return templates->AttackAnimation(card); }};
};

TEST_F(TalentsBattle, EveryTriggerCastsAndEveryEffectKindIsGiven) {
    Tally tally;
    std::set<std::tuple<std::int32_t, std::uint32_t, std::int64_t>> seen;
    for (const char* file : {"talents_duel.json", "talents_coop.json"}) {
        const auto result = Testing::HeadlessBattle(Content, Input(file), Counting(tally, seen)).Run();
        EXPECT_EQ(result.Refused, 0u) << file;
        seen.clear();
    }
    for (std::int32_t t = 0; t <= static_cast<std::int32_t>(Trigger::PreAttackImpact); ++t) {
        // Nothing in the frame loop tries a state change trigger yet.
        if (static_cast<Trigger>(t) == Trigger::OnStateChanged) continue;
        EXPECT_GT(tally.Casts[static_cast<Trigger>(t)], 0) << "trigger " << t << " never cast";
    }
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(Kind::SwitchUnits); ++k) {
        EXPECT_TRUE(tally.Kinds.contains(static_cast<Kind>(k))) << "effect kind " << k << " never given";
    }
}

// Blue and Red as the local client (the seats in both orders), and four co-op clients, each
// with its own engine frame pattern: every client digests as the master on every frame, and as
// a master that ticks once per round frame.
TEST_F(TalentsBattle, ClientsAgreeOnEveryFrame) {
    struct Case {
        const char* File;
        bool RedFirst;
        std::vector<std::int32_t> StepMs;
    };
    const std::vector<Case> cases = {
        {"talents_duel.json", false, {16, 117}},
        {"talents_duel.json", true, {16, 117}},
        {"talents_duel.json", false, {117, 33}},
        {"talents_duel.json", true, {50, 16}},
        {"talents_coop.json", false, {16, 117, 50, 16}},
        {"talents_coop.json", false, {117, 16, 33, 117}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.File) + (c.RedFirst ? " red first" : " blue first"));
        auto input = Input(c.File);
        if (c.RedFirst) std::swap(input.Seats[0], input.Seats[1]);
        Testing::HeadlessOptions steady;
        steady.Seed = 7;
        const auto reference = Testing::HeadlessBattle(Content, input, steady).Run();
        auto options = steady;
        options.StepMs = c.StepMs;
        const auto result = Testing::HeadlessBattle(Content, input, options).Run();
        EXPECT_EQ(Testing::HeadlessBattle::Difference(Content, input, options, result), "");
        EXPECT_EQ(result.Refused, 0u);
        Testing::ExpectSameBattle(result, reference);
    }
}

// The master ends a round early while a client in bursts ran past that frame: the client plays
// the round again from its start record, and its buffs, their numbers and the units they mark
// for the next round must come out as the master's, on every frame of every round after.
TEST_F(TalentsBattle, ARoundPlayedAgainAgreesWithTheMaster) {
    struct Case {
        const char* File;
        std::vector<std::int32_t> StepMs;
    };
    const std::vector<Case> cases = {
        {"talents_duel.json", {117, 16}},
        {"talents_duel.json", {117, 33}},
        {"talents_coop.json", {117, 16, 33, 117}},
    };
    for (const Case& c : cases) {
        const auto input = Input(c.File);
        std::size_t replays = 0;
        for (std::int32_t end = 300; end <= 306; ++end) {
            SCOPED_TRACE(std::string(c.File) + " ends at " + std::to_string(end));
            Testing::HeadlessOptions options;
            options.Seed = 3;
            options.StepMs = c.StepMs;
            options.EndRoundAt = {end, end};
            const auto result = Testing::HeadlessBattle(Content, input, options).Run();
            EXPECT_EQ(Testing::HeadlessBattle::Difference(Content, input, options, result), "");
            for (std::size_t r = 0; r < 2; ++r) {
                for (bool replayed : result.Rounds.at(r).Replayed) replays += replayed ? 1 : 0;
            }
        }
        EXPECT_GT(replays, 0u) << c.File;
    }
}

}  // namespace
}  // namespace HeadlessBattles
