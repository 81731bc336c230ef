// The shell's stand-in of the rewarded videos: each request answered by its scripted outcome,
// the profile's grants recorded.
#include "battle_client/testing/shell_video_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/seams/video_ad_context.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Project::VideoAdContext;
using ORV::Project::VideoAdResult;

TEST(ShellVideoAds, AnswersEachVideoByItsScriptedOutcomeAndRecordsTheProfilesGrants) {
    ShellVideoAds ads;
    const struct {
        VideoAdResult Outcome;
        const char* Called;
    } cases[] = {{VideoAdResult::Rewarded, "rewarded"},
                 {VideoAdResult::Error, "error"},
                 {VideoAdResult::UserCancel, "canceled"},
                 {VideoAdResult::NotAvailable, "not available"}};
    for (const auto& c : cases) {
        // Fresh for each case, so the comparison with a one-element list below proves that the
        // expected callback ran exactly once and that no other ran.
        std::vector<std::string> called;
        auto video = std::make_shared<VideoAdContext>();
        video->PlacementName = c.Called;
        video->OnRewarded = [&] { called.push_back("rewarded"); };
        video->OnError = [&] { called.push_back("error"); };
        video->OnCanceled = [&] { called.push_back("canceled"); };
        video->OnNotAvailable = [&] { called.push_back("not available"); };
        ads.Script(c.Outcome);
        // The handler must answer within Raise: the result is checked on the next line, and the
        // callbacks refer to a local of this pass of the loop.
        Streams::Raise(UiEvent::PlayVideoAd, video);
        EXPECT_EQ(called, std::vector<std::string>{c.Called});
    }
    EXPECT_EQ(ads.Placements().size(), 4U);
    // A request without the callback of its outcome is kept and answered by nothing.
    Streams::Raise(UiEvent::PlayVideoAd, std::make_shared<VideoAdContext>());
    // The outcome is still NotAvailable from the last case, but this context has no such callback.
    // The request still counts: four from the table and this one make five.
    EXPECT_EQ(ads.Placements().size(), 5U);

    // Raised in another order than the constructor subscribes, so the expected list shows that
    // entries follow the order of the events. The payloads are plain ints, the type the handlers
    // subscribe with.
    Streams::Raise(UiEvent::ClientHandlerCheckPvpDailyVideo);
    Streams::Raise(UiEvent::ClientHandlerAddUserBattlePassScoreIgnoreCap, 5);
    Streams::Raise(UiEvent::ClientHandlerAddUserGold, 40);
    EXPECT_EQ(ads.ProfileEvents(), (std::vector<std::string>{"check pvp videos", "battle pass 5", "gold 40"}));
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
