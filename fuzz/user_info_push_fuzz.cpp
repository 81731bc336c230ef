// Any AMF3 value applied as a profile push leaves the profile consistent: the reset-time lists
// stay paired, the current deck is one of the decks or none, and the only events are those the
// appliers name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "data/profile/user_info.h"
#include "data/profile/user_info_push.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Modules::Streams::Core::Streams;
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    Amf push;
    if (push.Decode(data, size) < 0) return 0;

    Streams::ResetForTests();
    int cardsUpdated = 0, prefsSaved = 0, questsNotified = 0;
    std::vector<Platform::Reactive::Disposable> subs;
    subs.push_back(Streams::Subscribe(SyncEvent::CardsUpdated, [&] { ++cardsUpdated; }));
    subs.push_back(Streams::Subscribe(UiEvent::SaveUserPrefs, [&] { ++prefsSaved; }));
    subs.push_back(Streams::Subscribe(UiEvent::QuestsNotificationUpdated, [&] { ++questsNotified; }));

    ORV::Data::UserInfo user;
    user.Decks.resize(3);
    ORV::Data::ApplyUserInfoPush(user, push, 86400);

    const bool hasDeckIndex = push.IsArray() && push.ContainsKey("deckIndex") && !push["deckIndex"].IsArray();
    if (cardsUpdated != (hasDeckIndex ? 1 : 0)) std::abort();
    if (prefsSaved != questsNotified || prefsSaved > 1) std::abort();
    const auto& p = user.PrefsData;
    if ((p.QuestResetType ? p.QuestResetType->size() : 0) != (p.QuestResetTimeByType ? p.QuestResetTimeByType->size() : 0))
        std::abort();
    const auto* deck = user.Deck();
    if (deck != nullptr && (deck < user.Decks.data() || deck >= user.Decks.data() + user.Decks.size())) std::abort();
    subs.clear();
    Streams::ResetForTests();
    return 0;
}
