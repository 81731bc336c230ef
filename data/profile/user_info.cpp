#include "data/profile/user_info.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/amf/amf.h"
#include "core/utils/time_utils.h"
#include "data/profile/prefs_data_store.h"
#include "platform/log/log.h"
#include "platform/random/generator.h"

namespace ORV::Data {

void UserInfo::Initialize(const IPrefsDataReader* prefs, std::string_view systemLanguage) {
    if (prefs != nullptr) {
        if (auto stored = prefs->GetPrefsData()) PrefsData = std::move(*stored);
    }
    PrefsDataStore::Complete(PrefsData, systemLanguage);
}

void UserInfo::Reset(Platform::Random::Generator& random) {
    Id.SetValue(random.Range(1000, 10000));
    Nick.SetValue("Player" + std::to_string(Id.Value()));
    WinCount.SetValue(0);
    FightsCount.SetValue(0);
    WinStreak.SetValue(0);
    DefeatStreak.SetValue(0);
    TutorialPhaseIndex.SetValue(0);
    IsMusicOn.SetValue(true);
    IsSoundOn.SetValue(true);
    ForceNextFightWithBot.SetValue(false);
    Decks.clear();
    AvailCards.clear();
    Decks.emplace_back();
    PrefsData = ORV::Data::PrefsData{};
}

const DeckInfo* UserInfo::Deck() const {
    const std::int32_t index = DeckIndex.Value();
    if (index < 0 || static_cast<std::size_t>(index) >= Decks.size()) {
        Platform::Log::Warning("No deck at index " + std::to_string(index) + " of " + std::to_string(Decks.size()));
        return nullptr;
    }
    return &Decks[static_cast<std::size_t>(index)];
}

void UserInfo::AddMoney(const MoneyCount& money) {
    const auto it = Money.find(money.Code);
    if (it == Money.end()) return;
    const std::int64_t sum = std::int64_t{it->second->Value()} + money.Count.Value();
    it->second->SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)));
}

void UserInfo::SpendMoney(const MoneyCount& money) {
    const auto it = Money.find(money.Code);
    if (it == Money.end()) return;
    const std::int64_t left = std::int64_t{it->second->Value()} - money.Count.Value();
    it->second->SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX)));
}

void UserInfo::UpdateKeyValue(const Amf& values, std::int32_t accountDeletionSeconds) {
    std::map<std::string, std::string, std::less<>> next;
    if (values.IsArray()) {
        for (const Amf::Item& item : values) {
            if (item.HasKey) next[std::string(item.Key)] = item.Value.StringValue();
        }
    }
    for (auto it = KeyValue.begin(); it != KeyValue.end();) {
        it = next.contains(it->first) ? std::next(it) : KeyValue.erase(it);
    }
    for (auto& [key, text] : next) {
        const auto it = KeyValue.find(key);
        if (it == KeyValue.end()) KeyValue.emplace(key, std::move(text));
        else if (it->second != text) it->second = std::move(text);
    }
    UpdateAccountDeletionTime(accountDeletionSeconds);
}

void UserInfo::UpdateAccountDeletionTime(std::int32_t accountDeletionSeconds) {
    AccountDeletionTime = Platform::DateTime();
    const auto it = KeyValue.find(ACCOUNT_DELETE_START_KEY);
    if (it == KeyValue.end() || it->second.empty()) return;
    const std::string& text = it->second;
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size()) {
        // A text that is no time is no pending request: showing one would alarm the player.
        Platform::Log::Warning("Account deletion request time is no integer: \"" + text + "\"");
        return;
    }
    try {
        AccountDeletionTime =
            Project::Utils::CreateFromUnixTime(static_cast<double>(seconds) + accountDeletionSeconds);
    } catch (const std::out_of_range&) {
        Platform::Log::Warning("Account deletion request time out of range: " + text);
    }
}

}  // namespace ORV::Data
