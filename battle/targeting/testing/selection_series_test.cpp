/*
 * Checks that the scripted selections come out the same on each client of a lockstep rig, that a
 * client which has drifted is detected, and that logging does not influence the outcome. SeriesRig
 * ties the pieces together: each client gets its own services on its own context, and a digest
 * section that reads the client's latest result. The rig's comparison therefore says something
 * about selections only after Run. One last test pins a few answers to values worked out by hand.
 */
#include "battle/targeting/testing/selection_series.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/testing/lockstep_rig.h"

namespace ORV::Battle::Testing {
namespace {

using FilterE = ServerData::TargetFilters::TargetFilterE;
using SortE = ServerData::TargetSorts::TargetSortE;

// Every client of a rig builds the series' field on its own context and runs the series.
struct SeriesRig {
    SeriesRig(std::size_t clients, std::int32_t seed) : Net(clients, seed), Results(clients) {
        for (std::size_t i = 0; i < clients; ++i) {
            Services.push_back(std::make_unique<SelectionServices>(Net.Context(i)));
            SelectionSeries::Place(Services.back()->Field);
            // The callback captures the rig and reads Results[i] when the digest is taken, not
            // now. The rig must therefore stay in place, and Results gets its full size in the
            // initializer list.
            Net.AddDigestSection(i, [this, i](Digest::StateDigest& digest) { SelectionSeries::Write(Results[i], digest); });
        }
    }
    // With logs requested, clients 1, 3 and so on log while the even ones stay quiet, so a log
    // path that disturbed selection would split the clients.
    void Run(bool logsOnOddClients) {
        for (std::size_t i = 0; i < Net.Size(); ++i) Results[i] = Series.Run(*Services[i], logsOnOddClients && i % 2 == 1);
    }
    // Declared before Services so that it is destroyed after them: the services work on contexts
    // that belong to the rig.
    LockstepRig Net;
    SelectionSeries Series;
    std::vector<std::unique_ptr<SelectionServices>> Services;
    std::vector<SeriesResult> Results;
};

class SelectionSeriesLockstep : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SelectionSeriesLockstep, EveryClientSelectsAndDrawsAlike) {
    SeriesRig rig(GetParam(), 4242);
    std::vector<SeriesResult> rounds;
    for (int round = 0; round < 3; ++round) {
        // Only the middle round logs, so quiet rounds lie on both sides of it.
        rig.Run(round == 1);
        ASSERT_EQ(rig.Net.FirstDifference(), "") << "round " << round;
        rounds.push_back(rig.Results[0]);
    }
    // Guards against a hollow pass: without any draw, agreement on the shuffles would prove
    // nothing.
    EXPECT_GT(rig.Net.Context(0).Rand.Draws(), 0u);
    // Every filter and sort kind for both casters, then one attack per unit.
    ASSERT_EQ(rounds[0].Steps.size(), 2u * SelectionSeries::FilterKinds * SelectionSeries::SortKinds);
    EXPECT_EQ(rounds[0].Attacks.size(), 11u);
    // Shuffles continue the shared sequence: some shuffled selection differs between rounds,
    // while every unshuffled one repeats.
    bool shuffledApart = false;
    for (std::size_t i = 0; i < rounds[0].Steps.size(); ++i) {
        const SeriesStep& a = rounds[0].Steps[i];
        const SeriesStep& b = rounds[1].Steps[i];
        if (a.Sort == SortE::Shuffle) {
            // One difference is enough. A list with fewer than two units cannot change order, and
            // a longer one may be shuffled into the same order twice.
            shuffledApart = shuffledApart || a.Ids != b.Ids;
        } else {
            EXPECT_EQ(a.Ids, b.Ids) << static_cast<int>(a.Filter) << " " << static_cast<int>(a.Sort);
        }
    }
    EXPECT_TRUE(shuffledApart);
}

TEST_P(SelectionSeriesLockstep, AClientApartIsNamed) {
    struct Case {
        const char* Name;
        void (*Perturb)(SeriesRig&, std::size_t client);
        const char* Field;  // where the first difference shows
    };
    // For the extra draw the expected text is empty, which find locates in any string, so only the
    // presence of a difference is tested. Changed hit points affect the Hp sort and must show in
    // the Selections section.
    const Case cases[] = {
        {"one draw more", [](SeriesRig& rig, std::size_t k) { rig.Net.Context(k).Rand.NextUInt(); }, ""},
        {"other hit points", [](SeriesRig& rig, std::size_t k) { rig.Services[k]->Field.At(6).Hp = 1; }, "Selections"},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case keeps one perturbation from leaking into the next. It is
        // applied to the last client after placing and before the run.
        SeriesRig rig(GetParam(), 4242);
        c.Perturb(rig, rig.Net.Size() - 1);
        rig.Run(false);
        const std::string difference = rig.Net.FirstDifference();
        EXPECT_NE(difference, "") << c.Name;
        EXPECT_NE(difference.find(c.Field), std::string::npos) << c.Name << ": " << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(Clients, SelectionSeriesLockstep, ::testing::Values(2u, 4u));

TEST(SelectionSeries, LogsChangeNoSelection) {
    SelectionSeries series;
    SelectionServices quiet;
    SelectionServices logged;
    SelectionSeries::Place(quiet.Field);
    SelectionSeries::Place(logged.Field);
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(series.Run(quiet, false) == series.Run(logged, true)) << round;
    }
    // Equal selections could still hide a surplus draw at the end, so the generator states are
    // compared too.
    EXPECT_EQ(quiet.Field.Context.Rand.State(), logged.Field.Context.Rand.State());
}

TEST(SelectionSeries, PinnedSelectionsOfTheBlueCaster) {
    // A few of the series' answers worked out by hand on its field (slot height 2).
    SelectionSeries series;
    SelectionServices s;
    SelectionSeries::Place(s.Field);
    const SeriesResult result = series.Run(s, false);
    // Yields an empty list when no step fits, so a kind missing from the series fails the
    // comparison.
    auto ids = [&](FilterE filter, SortE sort) {
        for (const SeriesStep& step : result.Steps) {
            if (step.Caster == SelectionSeries::BlueCaster && step.Filter == filter && step.Sort == sort) return step.Ids;
        }
        return std::vector<std::int32_t>{};
    };
    // Cells (1,2) (5,2) (2,2) (4,3): units 2, 7, 10, 8 in list order; Hp descending keeps 10 then the 60s.
    EXPECT_EQ(ids(FilterE::Cells, SortE::None), (std::vector<std::int32_t>{2, 7, 8}));
    // Unit 2 has only 40 hit points and falls off at the limit of 3, which shows that sorting
    // comes before the cut.
    EXPECT_EQ(ids(FilterE::Cells, SortE::Hp), (std::vector<std::int32_t>{10, 7, 8}));
    // Near sorts the farthest first, Far the nearest.
    EXPECT_EQ(ids(FilterE::Cells, SortE::Near), (std::vector<std::int32_t>{7, 8, 10}));
    // Units 2, 10, 8 and 7 stand in rows 1, 2, 4 and 5 and the caster in row 0, so unit 7 is the
    // one cut.
    EXPECT_EQ(ids(FilterE::Cells, SortE::Far), (std::vector<std::int32_t>{2, 10, 8}));
    EXPECT_EQ(ids(FilterE::Interactor, SortE::None), (std::vector<std::int32_t>{8}));
    // The order depends on the draws, so only the count is pinned: both units that collided with
    // the caster pass the check.
    EXPECT_EQ(ids(FilterE::NewCollisions, SortE::Shuffle).size(), 2u);
}

}  // namespace
}  // namespace ORV::Battle::Testing
