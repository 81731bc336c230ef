// The meta-game controllers on their test rig. Goals: a mail refresh over 200 letters at most
// 100 µs; a "questIsUpdated" push through to UiEvent.QuestsUpdated at most 10 µs; the offer
// diff over 20 offers at most 20 µs.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/meta/mail_controller.h"
#include "app/meta/offers_controller.h"
#include "app/meta/quest_controller.h"
#include "app/meta/testing/meta_rig.h"
#include "app/profile/testing/profile_controller_rig.h"
#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/profile/offer_info.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/offers.h"
#include "platform/log/log.h"
#include "platform/time/date_time.h"

namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;
using ORV::Project::Testing::RigNow;

// Three timed loops, each over a MetaRig of its own: the bench fills the rig's user with data,
// builds one controller on it and then repeats a single call or event. The set-up stands outside
// the loops, so building the AMF objects and the offers is not in the times. The mail and quest
// benches check their outcome after the loop and turn the run into an error if it is wrong, so a
// controller that skips the work cannot pass for a fast one.
void BM_MailRefreshOf200Letters(benchmark::State& state) {
    ORV::Project::Testing::MetaRig rig;
    Amf mail = Obj({});
    // Every tenth letter starts at RigNow - 100 + 1000, so 900 after the rig's now; the others
    // started 100 before it. The ends lie 1000 to 1499 after it and no two are equal, as 37 and
    // 500 share no factor. They are also out of order: letter 14 ends at 1000 + 518 % 500 = 1018,
    // before letter 1 at 1037.
    for (int i = 0; i < 200; ++i)
        mail["L" + std::to_string(i)] = Obj({{"mailId", 1 + i % 5},
                                             {"date_start", RigNow - 100 + (i % 10 == 0 ? 1000 : 0)},
                                             {"date_end", RigNow + 1000 + (i * 37) % 500},
                                             {"read", i % 3 == 0 ? 1 : 0}});
    rig.Profile.User->UpdateMailBox(mail);
    ORV::Project::MailController controller(rig.Profile.User, rig.Profile.Store);
    controller.Initialize();
    for (auto _ : state) {
        controller.UpdateMail();
        benchmark::DoNotOptimize(controller.MailBox().size());
    }
    // Letters 0, 10, ... 190 have not started yet, which leaves 200 - 20 = 180. A change to the
    // start dates above has to change this number too.
    if (controller.MailBox().size() != 180) state.SkipWithError("not 180 letters shown");
}
BENCHMARK(BM_MailRefreshOf200Letters);

void BM_QuestPushToQuestsUpdated(benchmark::State& state) {
    ORV::Project::Testing::MetaRig rig;
    ORV::Project::QuestController controller(rig.Profile.User, rig.Profile.Store);
    controller.Initialize();
    for (int id = 1; id <= 9; ++id) rig.Profile.User->Quests.Set(id, ORV::Data::QuestInfo(id, nullptr));
    int heard = 0;
    // The handler holds heard by reference, so heard is declared first and outlives the
    // subscription.
    auto subscription = Streams::Subscribe(UiEvent::QuestsUpdated, [&] { ++heard; });
    rig.Subscriptions.clear();
    // Built once and raised again and again: the loop pays for reading the push, not for making
    // it. Quest 5 is one of the nine set above.
    const Amf push = Obj({{"questId", 5}, {"quest", Obj({{"goal", 3}, {"status", 1}, {"value", 2}})}});
    for (auto _ : state) Streams::Raise(SyncEvent::QuestIsUpdated, push);
    // Equality asks for exactly one QuestsUpdated per push; a lost one and a doubled one both fail
    // the run.
    if (heard != static_cast<int>(state.iterations())) state.SkipWithError("not every push was heard");
}
BENCHMARK(BM_QuestPushToQuestsUpdated);

void BM_OfferDiffOf20Offers(benchmark::State& state) {
    ORV::Project::Testing::MetaRig rig;
    auto& offers = rig.Profile.User->Offers;
    const auto* table = rig.Profile.Store->Offers();
    const int rows[] = {1, 2, 4, 6};
    // The ids share four table rows, five offers to a row: id 1 takes rows[1] = 2 and id 4 takes
    // rows[0] = 1. The end at MaxTicks keeps an offer from running out during the bench.
    for (int id = 1; id <= 20; ++id)
        offers.Set(id, std::make_shared<ORV::Data::OfferInfo>(id, ::Platform::DateTime(),
                                                              ::Platform::DateTime::FromTicks(::Platform::DateTime::MaxTicks),
                                                              table->Find(rows[id % 4])));
    ORV::Project::OffersController controller(rig.Profile.User, rig.App);
    for (auto _ : state) benchmark::DoNotOptimize(controller.GetActiveOffersDiff());
}
BENCHMARK(BM_OfferDiffOf20Offers);

}  // namespace
