// The token reminder's reschedule on a change of the tokens. Goal: AddTokensPushIfNeed over
// three regenerating currencies (two at their caps, the third deciding) at most 2 µs, the
// notification handed to the center included.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/meta/notification_controller.h"
#include "core/env/server_time.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/log/log.h"
#include "platform/publisher/notification_center.h"

namespace {

using ORV::Data::Testing::Obj;
using ORV::Data::Testing::Rows;

// Times one controller call repeated on a user whose state is fixed beforehand. Regenerating makes
// the money rows, which go into the store together with the skills that cap them; the user is then
// tied to that store and its three currencies are given values and regeneration starts. Server
// time is set once, to the same moment as those starts, so the same work is due in each iteration.
// The log sink and the notification center are shared by the whole process, so the bench puts the
// sink back and empties the center's record as it goes.
Amf Regenerating(int code, const char* cap) {
    return Obj({{"id", code},
                {"code", code},
                {"title", "Money" + std::to_string(code)},
                {"behaviour", Obj({{"choice", "regenerating"}, {"capSkill", cap}, {"secondsToRegen", 60}, {"valueRegen", 10}})}});
}

void BM_TokensReminderOverThreeCurrencies(benchmark::State& state) {
    constexpr double Now = 1'700'000'000;
    ORV::Project::ServerTime::SetServerTimestamp(ORV::Project::Utils::CreateFromUnixTime(Now));
    auto store = std::make_shared<ORV::Data::Storage>();
    ORV::Data::Testing::FillProfileTestStore(*store);
    // The codes here have to match the capSkill names in the money rows below and the "CAP_" names
    // the loop builds.
    store->AddFileBinary("skills", Rows({Obj({{"id", 1}, {"code", "CAP_1"}}), Obj({{"id", 2}, {"code", "CAP_2"}}),
                                         Obj({{"id", 3}, {"code", "CAP_3"}})}));
    store->AddFileBinary("moneyTypes", Rows({Regenerating(1, "CAP_1"), Regenerating(2, "CAP_2"), Regenerating(3, "CAP_3")}));
    store->AddFileBinary("pushSettings", Obj({{"id", 1}, {"battlePassRefreshSecondsOffset", 30}}));
    auto user = std::make_shared<ORV::Data::UserInfo>();
    // The user gets a plain pointer; the store is declared before it and so outlives it.
    user->SetStorage(store.get());
    for (int code = 1; code <= 3; ++code) {
        user->GetSkill("CAP_" + std::to_string(code)).SetValue(100);
        // Each cap is 100. Currencies 1 and 2 are full and currency 3 is 60 short, which at 10 per
        // 60 seconds is six steps, or 360 seconds.
        user->Money.at(code)->SetValue(code == 3 ? 40 : 100);
        auto& regeneration = *user->MoneyRegeneration.at(code);
        regeneration.StartTime.SetValue(ORV::Project::Utils::CreateFromUnixTime(Now));
        regeneration.ServerValue = user->Money.at(code)->Value();
        // Comes last because it works on the start time and server value set just above; with the
        // start equal to the time passed in, no time has gone by yet.
        user->UpdateMoneyRegeneration(code, ORV::Project::Utils::CreateFromUnixTime(Now));
    }
    ::Platform::NullLogSink quiet;
    ::Platform::ILogSink* previous = ::Platform::Log::SetSink(&quiet);
    ORV::Project::NotificationController controller(user, store);
    auto& center = ::Platform::Publisher::NotificationCenter::Instance();
    // Masking with 1023 clears the record after calls 1024, 2048 and so on, so it cannot grow with
    // the number of iterations, and the cost of clearing is spread over 1024 calls.
    std::int64_t n = 0;
    for (auto _ : state) {
        controller.AddTokensPushIfNeed();
        // The center keeps every hand-over; the measure is the reschedule, not that record.
        if ((++n & 1023) == 0) center.ClearRecording();
    }
    // SkipWithError only marks the run and does not return, so the sink below is still restored.
    // That matters because quiet is a local and ends with this function.
    if (center.FindPending(ORV::Project::NotificationController::NOTIFICATION_TOKENS) == nullptr)
        state.SkipWithError("no token reminder scheduled");
    ::Platform::Log::SetSink(previous);
}
BENCHMARK(BM_TokensReminderOverThreeCurrencies);

}  // namespace
