/*
 * Drives one TutorialManager through three stores in turn and checks the list length, the hand
 * flag at chosen indexes and the phases a TutorialPhasesView returns. The cases share the manager,
 * so each starts from the store the previous one left.
 */
#include "app/tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "app/tutorial/tutorial_phases_view.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tutorial/tutorial_settings.h"

namespace ORV::Project {
namespace {

using ORV::Data::Testing::Obj;

TEST(TutorialManager, TheListInForceFollowsTheContentAndTheHandShowsOutsideIt) {
    auto settings = std::make_shared<Data::TutorialSettings>();
    auto phase = [](bool hand) {
        auto conf = std::make_shared<Data::TutorialPhaseConf>();
        conf->AllowHandOnHome = hand;
        return Data::TutorialPhaseLink(conf);
    };
    // The lists differ in length and in the flag of phase 0, so a case that read the wrong list
    // would fail on both.
    settings->TutorialPhases = {phase(false), phase(true)};
    settings->MortalTutorialPhases = {phase(true)};
    TutorialManager manager(settings);
    struct Case {
        const char* Name;
        std::shared_ptr<Data::Storage> Store;
        std::size_t Phases;
        std::vector<std::pair<int, bool>> Hands;  // index, AllowHandOnHome
    };
    auto mortal = std::make_shared<Data::Storage>();
    mortal->AddFileBinary("coreSettings", Obj({{"id", 1}, {"disableResurrections", 1}}));
    auto ordinary = std::make_shared<Data::Storage>();
    ordinary->AddFileBinary("coreSettings", Obj({{"id", 1}}));
    // The null store has to come first: it means SetStorage is not called, and in a later place it
    // would test the store already set.
    const Case cases[] = {
        {"before any content: the ordinary list", nullptr, 2, {{-1, true}, {0, false}, {1, true}, {2, true}}},
        {"resurrections disabled: the mortal list", mortal, 1, {{0, true}, {1, true}}},
        {"resurrections on: the ordinary list", ordinary, 2, {{0, false}, {2, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Store) manager.SetStorage(c.Store);
        EXPECT_EQ(manager.TutorialPhases().size(), c.Phases);
        for (const auto& [index, hand] : c.Hands) EXPECT_EQ(manager.AllowHandOnHome(index), hand) << index;
        // The battle session sees the same list, and nothing outside it.
        TutorialPhasesView view(std::make_shared<TutorialManager>(manager));
        // Compares pointers, so the view must hand out the very phase object of the list; the
        // copied manager shares its settings and store.
        EXPECT_EQ(view.PhaseAt(0), manager.TutorialPhases()[0].Get());
        EXPECT_EQ(view.PhaseAt(static_cast<int>(c.Phases)), nullptr);
        EXPECT_EQ(view.PhaseAt(-1), nullptr);
    }
}

}  // namespace
}  // namespace ORV::Project
