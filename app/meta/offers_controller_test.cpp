/*
 * Drives the controller through a rig with a controlled clock, recorded commands and a journal of
 * events, sends and opened popups. A test stores offers relative to RigNow, lets time run or
 * raises a stream event, answers or fails the last command, and then compares request counts, the
 * armed seconds or the journal. Take empties the journal, so tests call it before the step they
 * measure.
 */
#include "app/meta/offers_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/meta/testing/meta_rig.h"
#include "app/profile/testing/profile_controller_rig.h"
#include "core/amf/amf.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/offer_info.h"
#include "data/profile/user_info.h"
#include "net/commands/command_base.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;
using Journal = std::vector<std::string>;
using Testing::RigNow;

// Offer id -> (cooldown, duration) in seconds from now.
struct Window {
    int Id;
    double Cooldown;
    double Duration;
};

Amf Offers(const std::vector<Window>& offers, double adUpdate = -1000) {
    Amf object = Obj({});
    for (const auto& o : offers) {
        Amf offer = Obj({{"cooldown", RigNow + o.Cooldown}, {"duration", RigNow + o.Duration}});
        // Only offer 3 carries an ad time; the chain tests use it as the video offer. The default
        // of 1000 s ago leaves it ready to play, as their expected popups show.
        if (o.Id == 3) offer["adUpdateTime"] = Amf(RigNow + adUpdate);
        object[std::to_string(o.Id)] = offer;
    }
    return object;
}

struct OffersRig : Testing::MetaRig {
    // The offers are stored before Initialize, because the first schedule is computed from them
    // there.
    void Start(const std::vector<Window>& offers) {
        Profile.User->ReplaceOffers(Offers(offers));
        Controller = std::make_unique<OffersController>(Profile.User, App);
        Controller->Initialize();
    }
    void Reply(const std::vector<Window>& offers) {
        Amf reply = Obj({{"sq", "getCurrentOffers;1"}});
        reply["data"] = Obj({{"offers", Offers(offers)}});
        Last("getCurrentOffers")->Succeed(reply);
    }
    std::vector<std::shared_ptr<Data::OfferInfo>> Chain(const std::vector<int>& ids) const {
        std::vector<std::shared_ptr<Data::OfferInfo>> chain;
        // Find is dereferenced unchecked, so each id must already be in the profile.
        for (int id : ids) chain.push_back(*Profile.User->Offers.Find(id));
        return chain;
    }
    std::unique_ptr<OffersController> Controller;
};

// The value -1 stands for "no timer". An offer that has not started still counts by its end, so
// ends at 300 and 500 arm 301, while one that ends at 100 but starts at 200 is passed over for the
// end at 500.
TEST(OffersControllerSchedule, TheRefreshComesOneSecondAfterTheEarliestRunningOfferEnds) {
    struct Case {
        const char* Name;
        std::vector<Window> Offers;
        double Seconds;
    };
    const std::vector<Case> cases = {
        {"no offers: nothing scheduled", {}, -1},
        {"one running offer", {{4, -10, 100}}, 101},
        {"an ended offer does not count", {{4, -100, -1}, {6, -10, 50}}, 51},
        {"one not started yet counts by its end", {{4, 10, 300}, {6, -10, 500}}, 301},
        {"an offer ending before it starts is never current", {{4, 200, 100}, {6, -10, 500}}, 501},
    };
    for (const auto& c : cases) {
        OffersRig rig;
        rig.Start(c.Offers);
        EXPECT_EQ(rig.Controller->RefreshSeconds().value_or(-1), c.Seconds) << c.Name;
        // Initialize subscribes to the rating and hears 0, which equals the controller's starting
        // value, so no request goes out.
        EXPECT_EQ(rig.Count("getCurrentOffers"), 0) << c.Name << ": the best rating is 0";
    }
}

TEST(OffersControllerSchedule, AnOfferEndingAtNoonIsRefreshedAtOneSecondPastOnTheHomeSceneOrOnTheWayBack) {
    struct Case {
        const char* Name;
        AppPhase Phase;
        int AtTick;
        int Afterwards;
    };
    const std::vector<Case> cases = {
        {"on the home scene", AppPhase::Base, 1, 1},
        {"in battle: dropped, then run when the home scene is back", AppPhase::Battle, 0, 1},
        {"loading: dropped, then run at Base", AppPhase::Loading, 0, 1},
    };
    for (const auto& c : cases) {
        OffersRig rig;
        // "Noon" is 100 s from now.
        rig.Start({{4, -10, 100}});
        rig.App->AppPhase.SetValue(c.Phase);
        // The end at 100 s arms 101 s: at 100.5 nothing may have been sent, and the next half
        // second brings the tick.
        rig.Run(100.5);
        EXPECT_EQ(rig.Count("getCurrentOffers"), 0) << c.Name;
        rig.Run(0.5);
        EXPECT_EQ(rig.Count("getCurrentOffers"), c.AtTick) << c.Name;
        EXPECT_EQ(rig.Controller->RefreshDue(), c.AtTick == 0) << c.Name;
        // The test gives no reply, so no new timer is armed during these 1000 s. In the battle and
        // loading cases only the return to Base can send the request.
        rig.Run(1000);
        rig.App->AppPhase.SetValue(AppPhase::Base);
        EXPECT_EQ(rig.Count("getCurrentOffers"), c.Afterwards) << c.Name;
        // A second trip through battle shows that the due flag was used up by the first return.
        rig.App->AppPhase.SetValue(AppPhase::Battle);
        rig.App->AppPhase.SetValue(AppPhase::Base);
        EXPECT_EQ(rig.Count("getCurrentOffers"), c.Afterwards) << c.Name << ": one refresh per tick";
    }
}

TEST(OffersControllerSchedule, EachNewBestRatingAsksOnce) {
    OffersRig rig;
    rig.Start({});
    auto& rating = rig.Profile.User->RatingMax();
    rating.SetValue(10);
    EXPECT_EQ(rig.Count("getCurrentOffers"), 1);
    // The reply rebuilds the subscriptions, and the new one hears 10 again. The count staying at 1
    // shows that the stored rating stops a loop of replies and requests.
    rig.Reply({});
    EXPECT_EQ(rig.Count("getCurrentOffers"), 1) << "the rebuilt schedule hears the same rating";
    rating.SetValue(20);
    EXPECT_EQ(rig.Count("getCurrentOffers"), 2);
}

TEST(OffersControllerSchedule, AFailedRefreshIsTriedAgainAfterAMinuteThenAtTheNextEnd) {
    struct Case {
        const char* Name;
        std::function<void(Modules::ServerConnection::CommandBase&)> Fail;
    };
    // One case fails through the server's error and the other through the transport; both have to
    // reach the same retry.
    const std::vector<Case> cases = {
        {"\"err\"", [](auto& c) { c.Fail("getCurrentOffers: rejected"); }},
        {"a time-out", [](auto& c) { c.FailTransport("Esrv request timeout error!"); }},
    };
    for (const auto& c : cases) {
        OffersRig rig;
        // The first request comes at 101 s and the retry at 161 s. By then offer 4 has ended, so
        // the second failure schedules by offer 6: 500 - 161 + 1 = 340 s, which is 501 s on the
        // test's clock.
        rig.Start({{4, -10, 100}, {6, -10, 500}});
        rig.Run(101);
        ASSERT_EQ(rig.Count("getCurrentOffers"), 1) << c.Name;
        c.Fail(*rig.Last("getCurrentOffers"));
        EXPECT_EQ(rig.Controller->RefreshSeconds().value_or(-1), 60) << c.Name;
        rig.Run(59.5);
        EXPECT_EQ(rig.Count("getCurrentOffers"), 1) << c.Name;
        rig.Run(0.5);
        EXPECT_EQ(rig.Count("getCurrentOffers"), 2) << c.Name;
        c.Fail(*rig.Last("getCurrentOffers"));
        EXPECT_EQ(rig.Controller->RefreshSeconds().value_or(-1), 500 - 161 + 1) << c.Name;
        rig.Run(340);
        EXPECT_EQ(rig.Count("getCurrentOffers"), 3) << c.Name;
    }
}

TEST(OffersControllerChain, NewOffersShowOneAfterTheOtherAsEachPopupCloses) {
    OffersRig rig;
    // At 101 s offer 4 has run out, so only offer 1 is noted before the request. When the reply
    // extends 4 to 500, it counts as new together with 6.
    rig.Start({{1, -10, 300}, {4, -10, 100}});
    rig.Run(101);
    rig.Take();
    rig.Reply({{1, -10, 300}, {4, -10, 500}, {6, -10, 400}});
    // The update is announced before the popup, and the event goes out before the popup opens.
    // That 6 comes ahead of 4 is the order of the profile's current list, which the diff keeps.
    EXPECT_EQ(rig.Take(), (Journal{"OffersUpdated", "send clientUserEvent action=\"offer\" value=\"6\" param=\"autoopen\"",
                                   "open PopupOffer 6 rest 4"}));
    EXPECT_EQ(rig.Controller->RefreshSeconds().value_or(-1), 300 - 101 + 1) << "offer 1 was shown before: not new";
    // The popup closes and hands the rest on.
    Streams::Raise(UiEvent::ShowOffersChain, rig.Chain({4}));
    EXPECT_EQ(rig.Take(), (Journal{"send clientUserEvent action=\"offer\" value=\"4\" param=\"autoopen\"", "open PopupOffer 4 rest"}));
    // An empty rest ends the chain: no event is sent and nothing opens.
    Streams::Raise(UiEvent::ShowOffersChain, rig.Chain({}));
    EXPECT_TRUE(rig.Take().empty());
}

TEST(OffersControllerChain, AChainSkipsVideoOffersThatCannotPlayAndShowsEachOfferOnce) {
    struct Case {
        const char* Name;
        double AdUpdate;
        bool AdAvail;
        std::vector<int> Chain;
        std::string Shown;
    };
    const std::vector<Case> cases = {
        {"a video offer in its cooldown is skipped", -5, true, {3, 4}, "open PopupOffer 4 rest"},
        {"no video available: skipped", -1000, false, {3, 4}, "open PopupOffer 4 rest"},
        {"a video offer that can play", -1000, true, {3, 4}, "open PopupVideoOffer 3 rest 4"},
        {"only video offers in cooldown: nothing", -5, true, {3}, ""},
        {"the same offer twice is shown once", -1000, true, {4, 4}, "open PopupOffer 4 rest"},
    };
    for (const auto& c : cases) {
        OffersRig rig;
        // Set up by hand instead of through Start, because the ad time differs by case: 5 s ago is
        // still inside the cooldown, 1000 s ago is past it.
        rig.Profile.User->ReplaceOffers(Offers({{3, -10, 100}, {4, -10, 100}}, c.AdUpdate));
        rig.Controller = std::make_unique<OffersController>(rig.Profile.User, rig.App);
        rig.Controller->Initialize();
        rig.App->IsAdAvail.SetValue(c.AdAvail);
        rig.Take();
        rig.Controller->ShowOffersChain(rig.Chain(c.Chain));
        std::string shown;
        // The events are counted as well as the popup, because a skipped offer must not be
        // reported as opened: one event for a shown offer, none when nothing is shown.
        int events = 0;
        for (const auto& line : rig.Take()) {
            if (line.rfind("open ", 0) == 0) shown = line;
            if (line.rfind("send clientUserEvent", 0) == 0) ++events;
        }
        EXPECT_EQ(shown, c.Shown) << c.Name;
        EXPECT_EQ(events, c.Shown.empty() ? 0 : 1) << c.Name;
    }
}

TEST(OffersControllerChain, ARefreshInBattleShowsNoPopup) {
    OffersRig rig;
    rig.Start({});
    // The request goes out before the battle starts and is answered during it. The new offer is
    // stored and announced, but neither an event nor a popup follows.
    rig.Profile.User->RatingMax().SetValue(10);
    rig.App->AppPhase.SetValue(AppPhase::Battle);
    rig.Take();
    rig.Reply({{4, -10, 300}});
    EXPECT_EQ(rig.Take(), (Journal{"OffersUpdated"}));
}

TEST(OffersControllerBought, ABoughtOfferEndsAtOnce) {
    OffersRig rig;
    rig.Start({{4, -10, 300}});
    rig.Take();
    Streams::Raise(SyncEvent::OfferExpired, std::int32_t{4});
    EXPECT_EQ(rig.Take(), (Journal{"OffersUpdated"}));
    // The offer had 300 s left, yet the list is already empty at the present time, because its end
    // was moved one second back.
    EXPECT_TRUE(rig.Profile.User->GetCurrentOffersList(Utils::CreateFromUnixTime(RigNow)).empty());
    // Offer 9 is not in the profile, so not even an update is raised.
    Streams::Raise(SyncEvent::OfferExpired, std::int32_t{9});
    EXPECT_TRUE(rig.Take().empty());
}

}  // namespace
}  // namespace ORV::Project
