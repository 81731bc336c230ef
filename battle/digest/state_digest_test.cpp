/*
 * Checks the digest from three sides: which sections and scopes a changed field reaches, how
 * dumped fields are named, and which exact words are hashed. The first tests build two equal
 * worlds, change one and compare digests of their context and shared state. The last test needs no
 * world: it feeds the same values to a digest and to a small reference hash, then compares what
 * both read.
 */
#include "battle/digest/state_digest.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "battle/digest/battle_digests.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/shared_state.h"

namespace ORV::Battle::Digest {
namespace {

// The second state gets one squad record because the flips and the dump test index
// States[1].SquadInfo[0]. The clock is declared before the context, as members are initialised in
// that order and the context's constructor is given the clock.
struct World {
    World() : context(Testing::SampleRules(), clock) {
        context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 5));
        state.States.resize(2);
        state.States[1].SquadInfo.resize(1);
    }
    // Starts a new digest on each call, so two results differ only through the world's state or
    // the scope.
    StateDigest Take(DigestScope scope) const {
        StateDigest digest(scope);
        DigestContext(digest, context);
        DigestSharedState(digest, state);
        return digest;
    }
    Testing::ManualBattleClock clock;
    Logic::BattleContext context;
    Payloads::SharedState state;
};

TEST(StateDigestTest, FlippingOneFieldChangesOnlyItsSection) {
    struct Case {
        const char* Name;
        const char* Section;
        std::function<void(World&)> Flip;
    };
    // Each case names the one section its flip may touch; the name must match the one given to
    // BeginSection, since the loop below compares them as strings.
    const Case cases[] = {
        {"round frame", "context", [](World& w) { w.context.Round.Frame = 1; }},
        {"round index", "context", [](World& w) { w.context.Round.Index = 1; }},
        {"unit counter", "context", [](World& w) { w.context.GetNextSpawnedUnitId(); }},
        {"rand draw", "context", [](World& w) { w.context.Rand.NextUInt(); }},
        {"squad cell", "shared", [](World& w) { w.state.States[1].SquadInfo[0].Coords = Logic::Coords(1, 1); }},
        {"summons", "shared", [](World& w) { w.state.States[0].LastSummons = 2; }},
        {"history", "shared", [](World& w) { w.state.RoundHistory.push_back(Logic::WinnerType::Nobody); }},
        {"duration", "shared", [](World& w) { w.state.PrepareDuration = -0.0f; }},  // bits, not value
    };
    for (const auto& c : cases) {
        World base;
        World flipped;
        c.Flip(flipped);
        const auto a = base.Take(DigestScope::Shared);
        const auto b = flipped.Take(DigestScope::Shared);
        EXPECT_NE(a.Value(), b.Value()) << c.Name;
        for (const auto& section : a.Sections()) {
            // Checks both directions at once: the named section must differ, and the others must
            // keep their hash. A field that leaked into a second section would fail here even
            // though the whole digest differs as expected.
            const bool same = section.Hash == b.SectionHash(section.Name);
            EXPECT_EQ(same, section.Name != c.Section) << c.Name << " in " << section.Name;
        }
    }
}

// The same changes are digested twice. Equal Shared values show that none of the five fields
// enters there; the differing Full values show that the changes were real and that at least one is
// seen.
TEST(StateDigestTest, SharedScopeLeavesOutPerClientFields) {
    World base;
    World other;
    other.context.StartRoundFightTime = 5;
    other.context.DropRoundFrames = 2;
    other.state.States[0].NextUniqId = 3;
    other.state.FightTimer = 1;
    other.state.StartFightTime = 9;
    EXPECT_EQ(base.Take(DigestScope::Shared).Value(), other.Take(DigestScope::Shared).Value());
    EXPECT_NE(base.Take(DigestScope::Full).Value(), other.Take(DigestScope::Full).Value());
}

// Only the shared state is digested, so the expected name is the section, the pushed list elements
// and the field, joined by dots.
TEST(StateDigestTest, DumpNamesEveryField) {
    World world;
    std::vector<DigestLine> lines;
    StateDigest digest(DigestScope::Shared, &lines);
    DigestSharedState(digest, world.state);
    bool found = false;
    for (const auto& line : lines) found = found || line.Field == "shared.States[1].SquadInfo[0].UniqId";
    EXPECT_TRUE(found);
}

// The documented word stream, mixed by the documented step: the digest must equal it for every
// kind of value.
TEST(StateDigestTest, EqualsTheDocumentedWordStream) {
    // The constants are repeated here instead of being taken from the class, so changing them
    // there fails this test.
    struct Reference {
        std::uint64_t Hash = 0xcbf29ce484222325ull;
        void Word(std::uint64_t word) { Hash = (Hash ^ word) * 0x9e3779b97f4a7c15ull; }
        std::uint64_t Read() const {
            std::uint64_t h = Hash ^ (Hash >> 33);
            h *= 0xff51afd7ed558ccdull;
            return h ^ (h >> 33);
        }
    };
    const std::int64_t ints[] = {0, 1, 255, 256, 0x10000, 0x01000001, -1, INT64_MIN, INT64_MAX, 1ll << 56};
    // 0.0f and -0.0f compare equal, but their patterns are 0 and 0x80000000, so they must feed
    // different words.
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.016666668f, 8.5070587e37f};
    // The last count is fed as 1.
    const std::size_t counts[] = {0, 3, 300, 0x1'0000'0001};  // a count is its low four bytes

    Reference whole;
    Reference section;
    StateDigest digest(DigestScope::Full);
    digest.Int("before", 7);  // fed before any section: in the whole only
    whole.Word(7);
    digest.BeginSection("nine char");  // length, then "nine cha" and "r" zero-filled
    for (auto* r : {&whole, &section}) {
        r->Word(9);
        // The first character sits in the lowest byte: 'n' is 0x6e at the right end, and the
        // eighth, 'a', is 0x61 at the left.
        r->Word(0x6168'6320'656e'696eull);
        r->Word('r');
    }
    for (auto value : ints) {
        digest.Int("i", value);
        whole.Word(static_cast<std::uint64_t>(value));
        section.Word(static_cast<std::uint64_t>(value));
    }
    for (auto value : floats) {
        digest.Float("f", value);
        whole.Word(std::bit_cast<std::uint32_t>(value));
        section.Word(std::bit_cast<std::uint32_t>(value));
    }
    for (auto value : counts) {
        digest.Count("c", value);
        whole.Word(value & 0xffff'ffffu);
        section.Word(value & 0xffff'ffffu);
    }
    for (bool value : {true, false}) {
        digest.Bool("b", value);
        whole.Word(value ? 1 : 0);
        section.Word(value ? 1 : 0);
    }
    EXPECT_EQ(digest.Value(), whole.Read());
    // Read while the section is still open, so this also covers closing on demand.
    EXPECT_EQ(digest.SectionHash("nine char"), section.Read());
    // Opening another section must leave the first one's stored hash alone. The word fed before
    // any section made no entry, hence two sections and not three.
    digest.BeginSection("c");
    ASSERT_EQ(digest.Sections().size(), 2u);
    EXPECT_EQ(digest.Sections()[0].Hash, section.Read());
}

}  // namespace
}  // namespace ORV::Battle::Digest
