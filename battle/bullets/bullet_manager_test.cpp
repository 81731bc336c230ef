/*
 * Flies bullets over a small field, frame by frame, and compares what happened with expected event
 * lists. The fixture encodes its own bullet, card and card class rows, places units through
 * AddUnit and fills spawn data through Info. Hit callbacks and the buff fake append text to the
 * same Events vector, so one comparison covers both what was hit and in which order. View fakes
 * record what they were given, and log texts are compared as whole lists. The manager reads the
 * fixture's unit list by reference, so clearing or filling it changes what the next tick sees.
 */
#include "battle/bullets/bullet_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/units/unit_arena.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Managers {
namespace {

using namespace ORV::Data::Testing;
using Logic::BattleBullet;
using Logic::BattleUnit;
using Logic::Team;
using Logic::UnitHandle;
using Platform::Math::Vector3;

// Bullet rows. Speed 6 is a step of 0.1 a frame, 120 a step of 2.
enum BulletRow { Plain = 1, Boomerang = 2, OneWayBoomerang = 3, Ballista = 4, Fast = 5, Still = 6, Buffing = 7 };
// Card rows: shooters by bullet row (10 + row), a melee card and one that ignores attacks.
constexpr int MeleeCard = 30;
constexpr int IgnoringCard = 31;
constexpr int ShortRangeCard = 32;  // plain bullets, 2 cells of reach
// Plain shooters over k attack lines, k from -1 to 5.
constexpr int LinesCard(int lines) { return 41 + lines; }

// Events must be set before the first buff arrives; the fixture's constructor points it at its own
// list.
struct FakeBuffs final : Logic::IBulletBuffs {
    std::vector<std::string>* Events = nullptr;
    void ApplyBuffs(const ServerData::CardBullets&, BattleUnit&, BattleUnit& target, Vector3 at) override {
        char y[16];
        // Two decimals hide the rounding error that repeated steps of 0.1 build up, so a height of
        // 3.0999999 still reads "3.10".
        std::snprintf(y, sizeof y, "%.2f", static_cast<double>(at.Y));
        Events->push_back("buff " + std::to_string(target.UniqId) + " at " + y);
    }
};

// Release only counts. The object stays alive in FakeBulletViews, so a test can still read it
// after its bullet is gone.
struct FakeBulletView final : Logic::IBulletView {
    std::string Template;
    Vector3 Position{0, 0, 0};
    Vector3 Scale{0, 0, 0};
    // No test expects -1, which tells a view that was not turned from one that was set to 0
    // degrees.
    float Rotation = -1;
    int Released = 0;
    std::string Name() const override { return "view of " + Template; }
    void SetPosition(Vector3 p) override { Position = p; }
    void SetRotation(float degrees) override { Rotation = degrees; }
    void SetScale(Vector3 s) override { Scale = s; }
    void PlayFlight() override {}
    void Release() override { ++Released; }
};

struct FakeBulletViews final : Logic::IBulletViews {
    // The views are held by pointer so that those handed out earlier keep their address when the
    // vector grows.
    std::vector<std::unique_ptr<FakeBulletView>> Taken;
    std::vector<std::string> Impacts;
    Logic::IBulletView* Take(std::string_view path) override {
        // Rows without a prefab, such as Boomerang, end up here and get no view.
        if (path.empty()) return nullptr;
        Taken.push_back(std::make_unique<FakeBulletView>());
        Taken.back()->Template = std::string(path);
        return Taken.back().get();
    }
    float ShowImpact(std::string_view path, Vector3, Vector3) override {
        Impacts.emplace_back(path);
        // The landing's log line quotes this value as "time: 0.5".
        return 0.5f;
    }
};

// The defaults describe an enemy of the Blue shooter standing in the shooter's own column, so {7,
// 3} puts unit 7 in the bullet's way at y 3.
struct FieldUnit {
    int Id;
    float Y;
    Team Side = Team::Red;
    int Col = 2;
    int Card = MeleeCard;
    bool BulletReceiverClosed = false;
};

class BulletManagerTest : public ::testing::Test {
protected:
    BulletManagerTest() : _context(Testing::SampleRules(), _clock), _view({6, 8}, {0, 0, 0}, 1.0f, 1.0f) {
        _context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
        _context.SetSeats({{1, Team::Blue, 0, 1, 0}, {2, Team::Red, 0, 1, 0}}, 1);
        // IgnoringCard names this class, which is how its units come to be passed over by bullets.
        _store.AddFileBinary("cardClasses", Encode(Rows({Obj({{"id", 3}, {"ignoreAttacks", 1}})})));
        _store.AddFileBinary(
            "cardBullets",
            Encode(Rows({Obj({{"id", Plain}, {"speed", 6}, {"prefab", "B/plain"}, {"prefabEnemy", "B/plainRed"}}),
                         Obj({{"id", Boomerang}, {"speed", 6}, {"isBoomerang", 1}}),
                         Obj({{"id", OneWayBoomerang}, {"speed", 6}, {"isBoomerang", 1}, {"disableBoomerangReturn", 1}}),
                         Obj({{"id", Ballista}, {"speed", 6}, {"isBallistaProjectile", 1}, {"ballistaRadius", 0.5},
                              {"projectileFlightScale", 2}, {"buffs", List({1})}, {"prefab", "B/ballista"}}),
                         Obj({{"id", Fast}, {"speed", 120}}),
                         Obj({{"id", Still}, {"speed", 0}}),
                         Obj({{"id", Buffing}, {"speed", 6}, {"buffs", List({1})}})})));
        Amf cards;
        cards.SetAmfType(Amf::AmfType::Array);
        int n = 0;
        // The running number gives each row a key of its own; with a repeated key the later row
        // would replace the earlier one.
        auto add = [&](Amf row) { cards["r" + std::to_string(n++)] = std::move(row); };
        // Walks the enum values from first to last, so BulletRow has to stay without gaps. Row 4,
        // for example, gets card 14, which is what AddShooter computes as 10 + row.
        for (int row = Plain; row <= Buffing; ++row) {
            add(Obj({{"id", 10 + row},
                                 {"attackType", Obj({{"choice", "bullet"}, {"damage", 5}, {"cardBullet", row}})},
                                 {"attackDistance", 20},
                                 {"attackLines", 1}}));
        }
        add(Obj({{"id", ShortRangeCard},
                             {"attackType", Obj({{"choice", "bullet"}, {"damage", 5}, {"cardBullet", Plain}})},
                             {"attackDistance", 2}}));
        // These cards take the ids 40 to 46, clear of 11 to 17 and 30 to 32 used by the others.
        for (int lines = -1; lines <= 5; ++lines) {
            add(Obj({{"id", LinesCard(lines)},
                                 {"attackType", Obj({{"choice", "bullet"}, {"damage", 5}, {"cardBullet", Plain}})},
                                 {"attackDistance", 20},
                                 {"attackLines", lines}}));
        }
        add(Obj({{"id", MeleeCard}, {"attackType", Obj({{"choice", "melee"}, {"damage", 5}})}}));
        add(Obj({{"id", IgnoringCard}, {"cardClass", 3}, {"attackType", Obj({{"choice", "melee"}, {"damage", 5}})}}));
        _store.AddFileBinary("cards", Encode(cards));
        _slots = std::make_unique<Grid::SlotManager>(
            _context, _view, _pool, [](const std::function<void(const Logic::Coords&)>&) {},
            [](std::int32_t) -> const ServerData::Cards* { return nullptr; });
        _buffs.Events = &Events;
        // The manager keeps references to the arena, the unit list, the slots and the buffs, so
        // all of them have to exist before it and outlive it.
        _manager = std::make_unique<BulletManager>(_arena, _units, *_slots, _buffs, BulletSettings{0.25f, "Fx/hit"});
        // Drops whatever the setup logged, because the tests compare the complete list of messages
        // of a level.
        _log.Clear();
    }

    // The result of Find is dereferenced at once, so the id must be one of those added in the
    // constructor.
    const ServerData::Cards& Card(int id) { return *_store.Cards()->Find(id); }
    const ServerData::CardBullets* Row(int id) { return _store.CardBullets()->Find(id); }

    // Puts a unit into the arena and at the end of the manager's unit list, so the order of calls
    // is the order in which targets are looked through. Tests hold on to the returned reference
    // while adding more units, which relies on the arena leaving earlier units where they are.
    BattleUnit& AddUnit(const FieldUnit& placed) {
        Testing::UnitParts parts;
        UnitHandle handle = _arena.Add(Testing::MakeUnit(Card(placed.Card), nullptr, &parts));
        parts.View->UniqId = placed.Id;
        BattleUnit& unit = *_arena.Get(handle);
        unit.UniqId = placed.Id;
        unit.Team = placed.Side;
        unit.Hp = 100;
        unit.LogicPosition = {static_cast<float>(placed.Col), placed.Y, 0};
        // Adding 0.5 and cutting off the fraction rounds to the nearest row: 2.5 becomes row 3 and
        // 5.2 becomes row 5. This holds for heights from 0 up.
        unit.LogicCoords = {static_cast<std::int32_t>(placed.Y + 0.5f), placed.Col};
        unit.LogicDirection = placed.Side == Team::Blue ? Vector3::Up() : Vector3::Down();
        unit.LogicTargetCoords = {placed.Side == Team::Blue ? 7 : 0, placed.Col};
        if (placed.BulletReceiverClosed) unit.AddChannelDisabler(Logic::BattleUnitChannelsE::BulletReceiver, 1);
        _units.push_back(handle);
        return unit;
    }
    // A Blue shooter at row 1 of column 2, shooting up at the castle line y 7.5.
    BattleUnit& AddShooter(int row, int card = 0) { return AddUnit({1, 1, Team::Blue, 2, card != 0 ? card : 10 + row}); }

    // Column and start are copied from the owner at the time of the call, so a test that moves the
    // shooter has to do so before calling this.
    DTO::SpawnBulletInfo Info(BattleUnit& owner, int row, std::optional<float> destination = std::nullopt) {
        DTO::SpawnBulletInfo info;
        info.Card = Row(row);
        info.Owner = owner.Self;
        info.LogicCol = owner.LogicCoords.Col;
        info.LogicStartPosition = owner.LogicPosition;
        info.DestinationY = destination;
        info.OnHitCastle = CastleHit();
        info.OnHitEnemy = EnemyHit();
        return info;
    }
    DTO::BulletCastleHit CastleHit() {
        return [this](const BattleBullet& b) { Events.push_back("castle " + std::to_string(b.LogicCol)); };
    }
    // The callbacks only write down the hit and take no health, so a unit that was hit stays a
    // target and a boomerang can hit it again on its way back.
    DTO::BulletEnemyHit EnemyHit() {
        return [this](const BattleBullet&, BattleUnit& u) { Events.push_back("enemy " + std::to_string(u.UniqId)); };
    }

    // Ticks until no bullet is left (at most `limit` frames); the frames it took.
    int RunOut(int limit = 400) {
        // 400 frames at a step of 0.1 cover 40 cells, far more than the 13 a boomerang needs from
        // y 1 to the castle line at 7.5 and back.
        for (int frame = 1; frame <= limit; ++frame) {
            _manager->RoundFrameTick();
            if (_manager->Bullets().empty()) return frame;
        }
        // A negative count makes a bullet that is still flying fail the caller's check for more
        // than 0 frames.
        return -1;
    }

    Testing::ManualBattleClock _clock;
    Logic::BattleContext _context;
    Grid::NumericBattleground _view;
    Testing::FakeIndicatorPool _pool;
    std::unique_ptr<Grid::SlotManager> _slots;
    ORV::Data::Storage _store;
    Logic::UnitArena _arena;
    // Clearing this list takes units out of the manager's sight although they stay in the arena.
    std::vector<UnitHandle> _units;
    FakeBuffs _buffs;
    std::unique_ptr<BulletManager> _manager;
    std::vector<std::string> Events;
    Platform::LogCapture _log;
};

TEST_F(BulletManagerTest, FlightsEndAsTheirKindSays) {
    struct Case {
        const char* Name;
        int Row;
        std::vector<FieldUnit> Units;
        std::optional<float> Destination;
        int ShooterCard;  // 0: the row's own shooter
        std::vector<std::string> Expected;
        int Frames;  // until the bullet is gone; 0: do not check
    };
    // Some numbers behind the cases: the fast bullet goes from 1 to 3 in one frame and so covers
    // 2.5. The short range ends at 1 + 2 + 0.5 = 3.5, well before 7.5. The ballista landing at
    // 5.05 has units 8 and 9 within its radius of 0.5, at distances 0.05 and 0.15, and buffs 8
    // alone. Landing within the first step reports the destination 1.05, not the step's end 1.1,
    // while the plain bullet's buff reports the end of the step that reached the unit, 3.1.
    const Case cases[] = {
        {"a step sweeps past a unit between two frames", Fast, {{7, 2.5f}}, {}, 0, {"enemy 7"}, 1},
        {"friends, closed receivers, ignoring units and other columns are passed",
         Plain,
         {{2, 3, Team::Blue}, {3, 4, Team::Red, 2, MeleeCard, true}, {4, 5, Team::Red, 2, IgnoringCard}, {5, 6, Team::Red, 3}},
         {}, 0, {"castle 2"}, 0},
        {"the first enemy in the way takes the hit", Plain, {{8, 5}, {7, 3}}, {}, 0, {"enemy 7"}, 0},
        {"a boomerang hits on the way out and back, then meets its owner",
         Boomerang, {{7, 3}, {8, 5}}, {}, 0, {"enemy 7", "enemy 8", "castle 2", "enemy 8", "enemy 7"}, 0},
        {"a one-way boomerang ends at the castle line", OneWayBoomerang, {{7, 3}, {8, 5}}, {}, 0,
         {"enemy 7", "enemy 8", "castle 2"}, 0},
        {"a ballista passes over units and buffs one within its radius of the destination",
         Ballista, {{7, 3}, {8, 5}, {9, 5.2f}}, 5.05f, 0, {"buff 8 at 5.05"}, 0},
        {"a ballista far from every unit only lands", Ballista, {{7, 3}}, 6.0f, 0, {}, 0},
        {"a range that ends before the castle line ends quietly", Plain, {}, {}, ShortRangeCard, {}, 0},
        {"a destination within the first step lands at once", Ballista, {{7, 1.2f}}, 1.05f, 0, {"buff 7 at 1.05"}, 1},
        {"a plain bullet with buffs gives them before the hit", Buffing, {{7, 3.05f}}, {}, 0, {"buff 7 at 3.10", "enemy 7"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The table shares one fixture, so the units and events of the previous case have to go
        // first.
        _units.clear();
        Events.clear();
        BattleUnit& shooter = AddShooter(c.Row, c.ShooterCard);
        for (const FieldUnit& placed : c.Units) AddUnit(placed);
        ASSERT_FALSE(_manager->SpawnBullet(Info(shooter, c.Row, c.Destination)).IsNone());
        const int frames = RunOut();
        EXPECT_GT(frames, 0);
        if (c.Frames != 0) {
            EXPECT_EQ(frames, c.Frames);
        }
        EXPECT_EQ(Events, c.Expected);
    }
}

// A unit just behind the bullet still counts as reached. After ten frames the bullet is near y 2
// and the walker is put at about 1.95, while the next step runs from 2 to 2.1.
TEST_F(BulletManagerTest, AUnitThatWalksIntoTheStretchJustFlownOverIsHit) {
    BattleUnit& shooter = AddShooter(Plain);
    BattleUnit& walker = AddUnit({7, 6});
    _manager->SpawnBullet(Info(shooter, Plain));
    for (int i = 0; i < 10; ++i) _manager->RoundFrameTick();
    // The pointer is good only until the next tick, which removes the bullet.
    const BattleBullet* bullet = _manager->Get(_manager->Bullets()[0]);
    ASSERT_NE(bullet, nullptr);
    // Half a step behind the bullet: no step of it covers that point again.
    walker.LogicPosition.Y = bullet->LogicPosition.Y - 0.05f;
    _manager->RoundFrameTick();
    EXPECT_EQ(Events, std::vector<std::string>{"enemy 7"});
    EXPECT_TRUE(_manager->Bullets().empty());
}

TEST_F(BulletManagerTest, ABulletOfAnOwnerWithoutABulletAttackWaitsUnmovedUntilReset) {
    BattleUnit& shooter = AddShooter(Plain);
    FakeBulletViews views;
    _manager->AttachViews(&views);
    const auto handle = _manager->SpawnBullet(Info(shooter, Plain));
    shooter.Card = &Card(MeleeCard);  // a buff turned it into a melee fighter
    for (int i = 0; i < 100; ++i) _manager->RoundFrameTick();
    ASSERT_NE(_manager->Get(handle), nullptr);
    // Exact comparison is fine here, as a bullet that is not stepped keeps its start position to
    // the bit.
    EXPECT_EQ(_manager->Get(handle)->LogicPosition.Y, 1.0f);
    _manager->Reset();
    EXPECT_EQ(_manager->Get(handle), nullptr);
    EXPECT_TRUE(_manager->Bullets().empty());
    EXPECT_EQ(views.Taken[0]->Released, 1);
}

TEST_F(BulletManagerTest, SpawnSetsRangeIdsAndViews) {
    FakeBulletViews views;
    _manager->AttachViews(&views);
    BattleUnit& shooter = AddShooter(Plain);
    // Each unit queued at the same position adds the settings' 0.25 to the reach.
    shooter.SamePositionUnitsCount = 2;
    BattleUnit& red = AddUnit({5, 6, Team::Red, 4, 10 + Plain});
    red.IsOpponent = true;
    _manager->SpawnBullet(Info(shooter, Plain));
    _manager->SpawnBullet(Info(red, Plain));
    const BattleBullet& first = *_manager->Get(_manager->Bullets()[0]);
    const BattleBullet& second = *_manager->Get(_manager->Bullets()[1]);
    // 20 cells + 0.25 x 2 queued + 0.5.
    EXPECT_FLOAT_EQ(first.LogicLimitPosition.Y, 1 + 21.0f);
    // Red shoots downwards, so its reach is subtracted; nobody is queued with it, which leaves 20
    // + 0.5.
    EXPECT_FLOAT_EQ(second.LogicLimitPosition.Y, 6 - 20.5f);
    EXPECT_EQ(first.Id, 0);
    EXPECT_EQ(second.Id, 1);
    EXPECT_EQ(second.CreationNumber, 1u);
    EXPECT_EQ(views.Taken[0]->Template, "B/plain");
    EXPECT_EQ(views.Taken[0]->Rotation, 180.0f);
    EXPECT_EQ(views.Taken[1]->Template, "B/plainRed");
    EXPECT_EQ(views.Taken[1]->Rotation, 0.0f);
    // From here on the references above must not be used, since the first bullet's slot is free
    // for the next spawn.
    _manager->RemoveBullet(0);
    _manager->SpawnBullet(Info(shooter, Plain));
    // Ids count live bullets; creation numbers never repeat.
    EXPECT_EQ(_manager->Get(_manager->Bullets()[1])->Id, 1);
    // The new bullet shares Id 1 with the one still flying, because only one bullet was live when
    // it was spawned. The creation number, 2 after 0 and 1, is what tells them apart.
    EXPECT_EQ(_manager->Get(_manager->Bullets()[1])->CreationNumber, 2u);
    // Three bullets fit into two slots because the third took over the slot of the removed one.
    EXPECT_EQ(_manager->Capacity(), 2u);
}

// A refused spawn returns a none handle, adds nothing to the live bullets and logs one warning,
// worded differently for a missing row and for a bad speed.
TEST_F(BulletManagerTest, BadRowsAreRefusedWithAWarning) {
    BattleUnit& shooter = AddShooter(Plain);
    auto missing = Info(shooter, Plain);
    missing.Card = nullptr;
    EXPECT_TRUE(_manager->SpawnBullet(missing).IsNone());
    EXPECT_TRUE(_manager->SpawnBullet(Info(shooter, Still)).IsNone());
    EXPECT_TRUE(_manager->Bullets().empty());
    EXPECT_EQ(_log.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{"#logic# Bullet without a row or an owner is not spawned",
                                        "#logic# Bullet 6 with speed 0 is not spawned"}));
}

// The Boomerang row has no prefab, so the view pool returns null. The spawn warns once, and the
// bullet still flies out, turns and comes back without a view.
TEST_F(BulletManagerTest, AMissingTemplateLeavesTheFlightAlone) {
    FakeBulletViews views;
    _manager->AttachViews(&views);
    BattleUnit& shooter = AddShooter(Boomerang);
    AddUnit({7, 3});
    _manager->SpawnBullet(Info(shooter, Boomerang));
    EXPECT_EQ(_log.Texts(Platform::LogLevel::Warning), std::vector<std::string>{"#logic# Bullet 2 has no template ''"});
    RunOut();
    EXPECT_EQ(Events, (std::vector<std::string>{"enemy 7", "castle 2", "enemy 7"}));
}

TEST_F(BulletManagerTest, ABallistaLandingShowsItsImpactAndScalesOverItsArc) {
    FakeBulletViews views;
    _manager->AttachViews(&views);
    BattleUnit& shooter = AddShooter(Ballista);
    _manager->SpawnBullet(Info(shooter, Ballista, 5.0f));
    // 21 steps of 0.1 from y 1 bring the projectile to about 3.1, just past the middle of its way
    // to 5. The arc is then at about 1 - 0.1 / 2 = 0.95, and the tolerance below leaves room for
    // that.
    for (int i = 0; i < 21; ++i) _manager->RoundFrameTick();  // about half way
    EXPECT_NEAR(views.Taken[0]->Scale.X, 2.0f, 0.06f);
    RunOut();
    // The ballista row names no impact effect, so the one from the settings is shown.
    EXPECT_EQ(views.Impacts, std::vector<std::string>{"Fx/hit"});
    EXPECT_EQ(_log.Texts(Platform::LogLevel::Info), std::vector<std::string>{"Bullet view of B/ballista dead, FX(Fx/hit) time: 0.5"});
}

TEST(BallistaFlightT, RisesToOneHalfWayAndBackToZero) {
    struct Case {
        float Start, Destination, Current, Expected;
    };
    // The value rises and falls in a straight line: from 1 to 5, a quarter of the way at y 2 gives
    // 0.5. Past the destination, as at 7, it stays 0 instead of going negative, and a flight of no
    // length gives 0 rather than a division by zero.
    const Case cases[] = {
        {1, 5, 1, 0}, {1, 5, 2, 0.5f}, {1, 5, 3, 1}, {1, 5, 4, 0.5f}, {1, 5, 5, 0}, {1, 5, 7, 0},
        {5, 1, 4, 0.5f},  // flying down
        {3, 3, 3, 0},     // started on its destination
        {3, 3, 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BallistaFlightT(c.Start, c.Destination, c.Current), c.Expected)
            << c.Start << " " << c.Destination << " " << c.Current;
    }
}

TEST_F(BulletManagerTest, CreateBulletsSpawnsOneBulletPerLineOnTheField) {
    struct Case {
        int Lines;
        int Col;
        std::vector<int> Columns;
    };
    // Lines start at the shooter's column minus half their number, rounded down, and those outside
    // columns 0 to 5 are dropped. Two lines at column 5 start at 5 - 1 = 4 and give 4 and 5; five
    // lines there start at 3, and 6 and 7 fall away.
    const Case cases[] = {{3, 0, {0, 1}}, {3, 2, {1, 2, 3}}, {2, 5, {4, 5}}, {1, 5, {5}}, {5, 5, {3, 4, 5}}, {0, 2, {}}, {-1, 2, {}}};
    for (const Case& c : cases) {
        _units.clear();
        // Nothing is ticked in this test, so the bullets of the previous case would otherwise
        // still be listed.
        _manager->Reset();
        BattleUnit& shooter = AddUnit({1, 1, Team::Blue, c.Col, LinesCard(c.Lines)});
        _manager->CreateBullets(shooter, 6, CastleHit(), EnemyHit());
        std::vector<int> columns;
        for (auto handle : _manager->Bullets()) {
            const BattleBullet& bullet = *_manager->Get(handle);
            columns.push_back(bullet.LogicCol);
            // Each bullet starts over its own column and not over the shooter's.
            EXPECT_EQ(bullet.LogicPosition.X, static_cast<float>(bullet.LogicCol));
        }
        EXPECT_EQ(columns, c.Columns) << c.Lines << " lines at column " << c.Col;
    }
    // Only the cases with 0 and -1 lines warn; lines that fall off the field are dropped silently.
    EXPECT_EQ(_log.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{"#logic# U1 attacks on 0 lines: no bullet", "#logic# U1 attacks on -1 lines: no bullet"}));
}

TEST_F(BulletManagerTest, TheOneShotBulletAndDestinationGoToTheFirstLineOnly) {
    // At column 0 the first of three lines would be column -1. It is off the field and must not
    // use up the one-shot values, which go to the bullet of column 0, the first one spawned.
    BattleUnit& shooter = AddUnit({1, 1, Team::Blue, 0, LinesCard(3)});
    shooter.NextAbilityBullet = Row(Ballista);
    shooter.NextBulletDestinationY = 4.0f;
    _manager->CreateBullets(shooter, 6, CastleHit(), EnemyHit());
    ASSERT_EQ(_manager->Bullets().size(), 2u);
    const BattleBullet& first = *_manager->Get(_manager->Bullets()[0]);
    const BattleBullet& second = *_manager->Get(_manager->Bullets()[1]);
    EXPECT_EQ(first.Card->Id, Ballista);
    EXPECT_EQ(first.LogicDestinationY, 4.0f);
    // With the one-shot bullet spent, the second line falls back to the bullet row of the
    // shooter's card.
    EXPECT_EQ(second.Card->Id, Plain);
    EXPECT_FALSE(second.LogicDestinationY.has_value());
}

}  // namespace
}  // namespace ORV::Battle::Managers
