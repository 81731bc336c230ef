// Applying a whole login push to the profile: 200 cards, 5 decks, 30 quests, 50 letters and the
// scalar keys (goal: under 1 ms), with the log text of the profile that follows every push
// outside store builds. Each change event may be raised at most as often as the appliers say:
// the run fails otherwise.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "data/profile/test_event_counter.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/profile/user_info_push.h"
#include "data/profile/user_info_log.h"
#include "platform/log/log.h"

namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;

Amf LoginPush() {
    Amf push = Obj({{"uid", 4321}, {"name", "Player"}, {"isMusicOn", 1}, {"isSoundOn", 1}, {"winCount", 40},
                    {"fightsCount", 90}, {"deckIndex", 2}, {"rating", 1400}, {"ratingMax", 1600},
                    {"castleLevel", 4}, {"castleExp", 120}, {"registerTime", 1.6e9}, {"appRateTime", 1700000000},
                    {"questTypeResetTime", Obj({{"1", 1700000000}, {"2", 1700000000}})},
                    {"values", Obj({{"AccountDeleteStart", ""}, {"hint", "1"}})}});
    Amf& money = push["money"];
    money = Obj({{"1", 120}, {"2", 5400}, {"3", 7}});
    Amf& cards = push["cards"];
    cards = Obj({});
    for (int id = 1; id <= 200; ++id) cards[std::to_string(id)] = Obj({{"count", id % 17}, {"level", id % 5}});
    Amf& decks = push["decks"];
    decks = Obj({});
    for (int deck = 0; deck < 5; ++deck) {
        Amf& cardsOfDeck = decks[std::to_string(deck + 1)];
        cardsOfDeck = Obj({});
        for (int slot = 0; slot < 8; ++slot) cardsOfDeck[std::to_string(slot)] = Amf(1 + deck * 37 + slot * 3);
    }
    Amf& quests = push["quests"];
    quests = Obj({});
    for (int id = 1; id <= 30; ++id)
        quests[std::to_string(id)] = Obj({{"goal", 10}, {"status", 1 + id % 3}, {"value", id % 10}});
    Amf& mail = push["mail"];
    mail = Obj({});
    for (int id = 1; id <= 50; ++id)
        mail["letter" + std::to_string(id)] =
            Obj({{"mailId", 1 + id % 5}, {"date_start", 1700000000}, {"date_end", 1800000000}, {"read", id % 2}});
    return push;
}

// A profile over a store of 200 cards, with its currencies.
struct Profile {
    ORV::Data::Storage Store;
    ORV::Data::UserInfo User;

    Profile() {
        static Platform::NullLogSink sink;
        Platform::Log::SetSink(&sink);
        Streams::ResetForTests();
        ORV::Data::Testing::FillProfileTestStore(Store, 200);
        User.SetStorage(&Store);
        for (std::int32_t code = 1; code <= 3; ++code)
            User.Money[code] = std::make_unique<ORV::Data::UserInfo::ObservableInt>(0);
    }
    ~Profile() { Streams::ResetForTests(); }
};

void BM_ApplyLoginPush(benchmark::State& state) {
    Profile profile;
    ORV::Data::UserInfo& user = profile.User;
    const Amf push = LoginPush();
    std::map<std::string, int> events;
    std::int64_t pushes = 0;
    {
        ORV::Data::Testing::EventCounter counter(events);
        for (auto _ : state) {
            ORV::Data::ApplyUserInfoPush(user, push, 0);
            benchmark::DoNotOptimize(user.AvailCards.data());
            ++pushes;
        }
    }
    // "deckIndex" and the cards with the decks raise CardsUpdated once each; everything else once.
    for (const auto& [name, count] : events) {
        const int allowed = name == "SyncEvent.CardsUpdated" ? 2 : 1;
        if (count > allowed * pushes) state.SkipWithError((name + " raised too often").c_str());
    }
    state.counters["cards"] = static_cast<double>(user.AvailCards.size());
    state.counters["letters"] = static_cast<double>(user.MailBox.size());
}
BENCHMARK(BM_ApplyLoginPush)->Unit(benchmark::kMicrosecond);

void BM_ProfileLogText(benchmark::State& state) {
    Profile profile;
    ORV::Data::ApplyUserInfoPush(profile.User, LoginPush(), 0);
    for (auto _ : state) benchmark::DoNotOptimize(ORV::Data::UserInfoLogText(profile.User));
}
BENCHMARK(BM_ProfileLogText)->Unit(benchmark::kMicrosecond);

}  // namespace
