/*
 * Compares the bullet digests of clients whose flights are the same or differ slightly, and checks
 * the field paths in a dump. Each Client is a small battle with its own context, grid, unit arena
 * and bullet manager. Its constructor fires and ticks twice, so clients built from the same card
 * and row start out equal; a test then fires, ticks or removes bullets and takes the digests
 * again.
 */
#include "battle/digest/bullet_digests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/bullets/bullet_manager.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/units/unit_arena.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Digest {
namespace {

// Bullets get no buff effects here, so the tests depend on the flight alone.
struct NoBuffs final : Logic::IBulletBuffs {
    void ApplyBuffs(const ServerData::CardBullets&, Logic::BattleUnit&, Logic::BattleUnit&, Platform::Math::Vector3) override {}
};

// One client's bullets: a shooter in column 1 with two bullets in flight.
struct Client {
    Client(const ServerData::Cards& card, const ServerData::CardBullets& row)
        : context(Testing::SampleRules(), clock), view({6, 8}, {0, 0, 0}, 1.0f, 1.0f) {
        context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
        // The slot and bullet managers are made from members declared before them, which are
        // therefore destroyed after them; keep that order when adding members.
        slots = std::make_unique<Grid::SlotManager>(
            context, view, pool, [](const std::function<void(const Logic::Coords&)>&) {},
            [](std::int32_t) -> const ServerData::Cards* { return nullptr; });
        bullets = std::make_unique<Managers::BulletManager>(arena, units, *slots, buffs, Managers::BulletSettings{});
        auto handle = arena.Add(Testing::MakeUnit(card, nullptr));
        shooter = arena.Get(handle);
        // The digest writes the owner as this id, so it is set by hand to be alike in each client.
        shooter->UniqId = 12;
        shooter->LogicPosition = {1, 1, 0};
        shooter->LogicCoords = {1, 1};
        shooter->LogicTargetCoords = {7, 1};
        units.push_back(handle);
        // At the end the first bullet has had two ticks and the second one, so the two differ
        // within one client.
        for (int i = 0; i < 2; ++i) {
            Fire(row);
            bullets->RoundFrameTick();
        }
    }
    void Fire(const ServerData::CardBullets& row) {
        DTO::SpawnBulletInfo info;
        info.Card = &row;
        info.Owner = shooter->Self;
        info.LogicCol = 1;
        info.LogicStartPosition = shooter->LogicPosition;
        bullets->SpawnBullet(info);
    }
    StateDigest Take(std::vector<DigestLine>* dump = nullptr) const {
        StateDigest digest(DigestScope::Shared, dump);
        DigestBullets(digest, *bullets, arena);
        return digest;
    }

    Testing::ManualBattleClock clock;
    Logic::BattleContext context;
    Grid::NumericBattleground view;
    Testing::FakeIndicatorPool pool;
    std::unique_ptr<Grid::SlotManager> slots;
    Logic::UnitArena arena;
    std::vector<Logic::UnitHandle> units;
    NoBuffs buffs;
    std::unique_ptr<Managers::BulletManager> bullets;
    Logic::BattleUnit* shooter = nullptr;
};

class BulletDigestTest : public ::testing::Test {
protected:
    BulletDigestTest() : card(Testing::MakeUnitCard({.Melee = false})) {
        card->AttackDistance = 10;
        row.Id = 4;
        row.Speed = 6;
    }
    std::shared_ptr<ServerData::Cards> card;
    ServerData::CardBullets row;
};

TEST_F(BulletDigestTest, EqualFlightsDigestEqualAndAnyLogicFieldTellsThemApart) {
    Client a(*card, row);
    Client b(*card, row);
    EXPECT_EQ(a.Take().Value(), b.Take().Value());

    // One extra tick sets b apart; the same tick on a brings them level again, so the difference
    // came from the flight.
    b.bullets->RoundFrameTick();
    EXPECT_NE(a.Take().Value(), b.Take().Value());
    a.bullets->RoundFrameTick();
    EXPECT_EQ(a.Take().Value(), b.Take().Value());

    // A client that spawned one more bullet, even one gone since, numbers the next ones apart.
    Client c(*card, row);
    Client d(*card, row);
    d.Fire(row);
    // Both clients are back to two bullets in flight, but d has spawned three and c two.
    d.bullets->RemoveBullet(2);
    EXPECT_NE(c.Take().Value(), d.Take().Value());
    // Now both have three in flight, yet the newest is c's third spawn and d's fourth.
    c.Fire(row);
    d.Fire(row);
    EXPECT_NE(c.Take().Value(), d.Take().Value());
}

TEST_F(BulletDigestTest, DumpNamesTheBulletFields) {
    Client a(*card, row);
    std::vector<DigestLine> lines;
    a.Take(&lines);
    std::vector<std::string> fields;
    for (const auto& line : lines) fields.push_back(line.Field);
    // Paths read section, list[index], field. A vector adds a level with index 0, hence
    // LogicPosition[0].y.
    for (const char* field : {"bullets.Spawned", "bullets.Bullets[1].CreationNumber", "bullets.Bullets[0].Owner",
                              "bullets.Bullets[1].LogicPosition[0].y", "bullets.Bullets[0].IsReturning"}) {
        EXPECT_NE(std::find(fields.begin(), fields.end(), field), fields.end()) << field;
    }
}

}  // namespace
}  // namespace ORV::Battle::Digest
