#pragma once
// The client's copy of the player's profile. The shell's profile synchronisation writes it from
// server pushes and local changes; screens, controllers and the battle read it and observe its
// fields. This holds identity, currencies, cards and decks, the server's key/value store and the
// local preferences.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/prefs_data.h"
#include "data/profile/card_info.h"
#include "data/profile/deck_info.h"
#include "data/profile/money_count.h"
#include "platform/reactive/reactive_property.h"
#include "platform/time/date_time.h"

class Amf;

namespace Platform::Random {
class Generator;
}

namespace ORV::Data {

class UserInfo {
public:
    static constexpr std::string_view ACCOUNT_DELETE_START_KEY = "AccountDeleteStart";

    Platform::Reactive::ReactiveProperty<std::int32_t> Id;
    Platform::Reactive::ReactiveProperty<std::string> Nick;
    // Currency code -> amount.
    std::map<std::int32_t, std::unique_ptr<Platform::Reactive::ReactiveProperty<std::int32_t>>> Money;
    std::vector<DeckInfo> Decks;
    std::vector<std::shared_ptr<CardInfo>> AvailCards;
    Platform::Reactive::ReactiveProperty<std::int32_t> WinCount;
    Platform::Reactive::ReactiveProperty<std::int32_t> FightsCount;
    Platform::Reactive::ReactiveProperty<bool> IsMusicOn{true};
    Platform::Reactive::ReactiveProperty<bool> IsSoundOn{true};
    Platform::Reactive::ReactiveProperty<std::int32_t> TutorialPhaseIndex;
    Platform::Reactive::ReactiveProperty<std::int32_t> WinStreak;
    Platform::Reactive::ReactiveProperty<std::int32_t> DefeatStreak;
    Platform::Reactive::ReactiveProperty<bool> ForceNextFightWithBot{false};
    // Counted from 0; the server counts from 1.
    Platform::Reactive::ReactiveProperty<std::int32_t> DeckIndex;
    ORV::Data::PrefsData PrefsData;
    // The server's free key/value store, in key order.
    std::map<std::string, std::string, std::less<>> KeyValue;
    // Minimum time while no account deletion is pending.
    Platform::DateTime AccountDeletionTime;

    // Stored preferences replace the empty record when readable; then the missing parts are
    // created and the language is settled.
    void Initialize(const IPrefsDataReader* prefs, std::string_view systemLanguage);
    // A fresh local profile with a random id from 1000 to 9999.
    void Reset(Platform::Random::Generator& random);

    // The current deck, or none (with a warning) when DeckIndex is outside Decks.
    const DeckInfo* Deck() const;

    // A code that Money lacks is ignored.
    void AddMoney(const MoneyCount& money);
    // Never below 0.
    void SpendMoney(const MoneyCount& money);

    // Makes KeyValue equal to the server's "values" object, then derives the deletion time with
    // the content's grace period in seconds.
    void UpdateKeyValue(const Amf& values, std::int32_t accountDeletionSeconds);
    void UpdateAccountDeletionTime(std::int32_t accountDeletionSeconds);
};

}  // namespace ORV::Data
