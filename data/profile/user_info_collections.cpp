// The profile's collections that the server refills whole: purchased bank items, quests, mail,
// chests in progress and the end-of-season battle-pass rewards.
#include <algorithm>
#include <string>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/utils/time_utils.h"
#include "data/profile/profile_requests.h"
#include "data/profile/server_object.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus_log_info.h"
#include "data/tables/mailing.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/quest.h"
#include "data/tables/quest_settings.h"
#include "data/tables/quest_types.h"
#include "platform/log/log.h"

namespace ORV::Data {

namespace {

using Modules::Streams::Core::Streams;

// A null storage yields a null table, so callers test one pointer whether or not content is
// loaded.
template <class Row>
const ContentTable<Row>* TableOf(Storage* storage) {
    return storage == nullptr ? nullptr : storage->Table<Row>();
}

}  // namespace

// Only the keys matter: {"12": 1, "x": 1, "3": 0} gives 12 and 3, since "x" is no id and the
// values are never read.
void UserInfo::UpdatePurchasedBankItems(const Amf& object) {
    PurchasedBankItems.clear();
    for (const Amf::Item& item : object)
        if (const auto id = KeyId(item)) PurchasedBankItems.push_back(*id);
    Streams::Raise(SyncEvent::PurchasedBankItemsUpdated);
}

// Rebuilds each quest from the reply, so pointers obtained earlier from GetQuests must not be used
// after this call.
void UserInfo::UpdateQuests(const Amf& object) {
    Quests.clear();
    const auto* table = TableOf<ServerData::Quest>(_storage);
    for (const Amf::Item& item : object) {
        const auto id = KeyId(item);
        // Without a table every quest takes the error branch below and the collection ends up
        // empty.
        const ServerData::Quest* row = id && table != nullptr ? table->Find(*id) : nullptr;
        if (row == nullptr) {
            Platform::Log::Error("Storage does not contain quest id " + std::string(item.Key));
            continue;
        }
        QuestInfo quest(*id, row);
        quest.Goal = item.Value.GetInt("goal");
        quest.Status = static_cast<QuestInfo::QuestStatus>(item.Value.GetInt("status"));
        quest.Value = item.Value.GetInt("value");
        quest.Rerolled = item.Value.GetBool("rerolled") ? 1 : 0;
        Quests.Set(*id, quest);
    }
    Streams::Raise(SyncEvent::QuestsUpdated);
}

// Apply stores the reset times and returns the type ids whose time moved. When none moved, nothing
// is saved or announced.
void UserInfo::UpdateQuestResetTime(const Amf& object) {
    const auto moved = QuestResetTime::Apply(PrefsData, object);
    if (moved.empty()) return;
    const auto* types = TableOf<ServerData::QuestTypes>(_storage);
    for (const std::int32_t typeId : moved) {
        const ServerData::QuestTypes* type = types == nullptr ? nullptr : types->Find(typeId);
        if (type == nullptr || !type->IsDaily) continue;
        // Removing a viewed mark touches only PrefsData, so Quests can be walked meanwhile.
        // Passing false holds back the save for each quest; the single one after the loops covers
        // them all.
        for (const auto& [id, quest] : Quests) {
            const ServerData::QuestTypes* questType = quest.QuestStatic == nullptr ? nullptr : quest.QuestStatic->Type();
            if (questType != nullptr && questType->Id == typeId) RemoveQuestFromViewed(id, false);
        }
    }
    Streams::Raise(UiEvent::SaveUserPrefs);
    Streams::Raise(UiEvent::QuestsNotificationUpdated);
}

// Gathers the store's settings and the kind's row for QuestResetTime::Next, which does the date
// arithmetic. A kind without an id or row passes an empty questType, and absent settings pass a
// default time and zero minutes.
Platform::DateTime UserInfo::GetQuestsUpdateTime(QuestInfo::QuestTypeE type, Platform::DateTime now) {
    const ServerData::QuestSettings* settings = _storage == nullptr ? nullptr : _storage->QuestSettings();
    const Platform::DateTime resetAfter = settings == nullptr ? Platform::DateTime() : settings->ResetAfterTime;
    // Integer division drops any part of a minute.
    const auto minutes = settings == nullptr ? 0 : settings->ResetMinutes.Ticks / Platform::TimeSpan::TicksPerMinute;
    std::optional<QuestResetTime::Type> questType;
    const auto* types = TableOf<ServerData::QuestTypes>(_storage);
    if (const auto it = QuestTypeToId.find(type); it != QuestTypeToId.end() && types != nullptr) {
        if (const auto* row = types->Find(it->second)) questType = QuestResetTime::Type{row->Id, row->ResetDays};
    }
    return _questResetTime.Next(now, resetAfter, questType, PrefsData, static_cast<std::int32_t>(minutes));
}

// Returns pointers into Quests in the collection's order. Any kind but Any and Daily selects the
// quests that are not daily.
std::vector<const QuestInfo*> UserInfo::GetQuests(QuestInfo::QuestTypeE type) const {
    std::vector<const QuestInfo*> quests;
    for (const auto& [id, quest] : Quests) {
        if (type != QuestInfo::QuestTypeE::Any) {
            const ServerData::QuestTypes* row = quest.QuestStatic == nullptr ? nullptr : quest.QuestStatic->Type();
            // A quest without a row or type counts as not daily, so it is left out of Daily but
            // still found under the other kinds.
            const bool daily = row != nullptr && row->IsDaily;
            if (daily != (type == QuestInfo::QuestTypeE::Daily)) continue;
        }
        quests.push_back(&quest);
    }
    return quests;
}

int UserInfo::NewQuestsNumber(QuestInfo::QuestTypeE type) const {
    int count = 0;
    for (const QuestInfo* quest : GetQuests(type))
        if (quest->Status == QuestInfo::QuestStatus::Available && !IsQuestViewed(quest->QuestId)) ++count;
    return count;
}

// A missing premium skill counts as not owned. Premium quests are then left out, while a quest
// with no static row is still counted.
int UserInfo::CompleteQuestsNumber(QuestInfo::QuestTypeE type) const {
    const auto premium = Skills.find(BATTLE_PASS_PREMIUM);
    const bool withPremium = premium != Skills.end() && premium->second->Value() > 0;
    int count = 0;
    for (const QuestInfo* quest : GetQuests(type)) {
        if (quest->Status != QuestInfo::QuestStatus::Complete || quest->IsDeleted) continue;
        if (!withPremium && quest->QuestStatic != nullptr && quest->QuestStatic->IsPremium) continue;
        ++count;
    }
    return count;
}

bool UserInfo::HasAdQuestAvailable(QuestInfo::QuestTypeE type) const {
    for (const QuestInfo* quest : GetQuests(type))
        if (quest->Status == QuestInfo::QuestStatus::Available && quest->QuestStatic != nullptr &&
            quest->QuestStatic->TargetIsADVIDEO())
            return true;
    return false;
}

// An unset id list means that nothing has been viewed yet.
bool UserInfo::IsQuestViewed(std::int32_t questId) const {
    const auto& ids = PrefsData.ViewedQuestsIds;
    return ids && std::find(ids->begin(), ids->end(), questId) != ids->end();
}

void UserInfo::MarkQuestAsViewed(std::int32_t questId) {
    // This check keeps ids unique in the list and spares a save when nothing changes.
    if (IsQuestViewed(questId)) return;
    if (!PrefsData.ViewedQuestsIds) PrefsData.ViewedQuestsIds.emplace();
    PrefsData.ViewedQuestsIds->push_back(questId);
    Streams::Raise(UiEvent::SaveUserPrefs);
}

void UserInfo::RemoveQuestFromViewed(std::int32_t questId, bool allowSave) {
    if (!IsQuestViewed(questId)) return;
    // Dereferencing is valid here because IsQuestViewed returns true only when the list exists.
    auto& ids = *PrefsData.ViewedQuestsIds;
    ids.erase(std::remove(ids.begin(), ids.end(), questId), ids.end());
    if (allowSave) Streams::Raise(UiEvent::SaveUserPrefs);
}

// Takes the snapshot that GetQuestsProgress compares with. Call it before the update whose
// progress is to be measured.
void UserInfo::PushQuestsState() {
    _pushedQuestsProgress.clear();
    for (const auto& [id, quest] : Quests) _pushedQuestsProgress[id] = quest.Value;
}

// Reports quests whose value grew since the snapshot: 2 to 4 counts, 2 to 2 does not. A quest
// absent from the snapshot is never reported, however high its value.
std::vector<std::int32_t> UserInfo::GetQuestsProgress() const {
    std::vector<std::int32_t> advanced;
    for (const auto& [id, quest] : Quests) {
        const auto it = _pushedQuestsProgress.find(id);
        if (it != _pushedQuestsProgress.end() && quest.Value > it->second) advanced.push_back(id);
    }
    return advanced;
}

// Merges rather than refills: a known letter keeps its MailInfo object, so holders of the pointer
// see the new read and earned flags. Letters skipped by any check in the loop stay out of seen and
// are erased at the end.
void UserInfo::UpdateMailBox(const Amf& object) {
    const auto* mailing = TableOf<ServerData::Mailing>(_storage);
    std::vector<std::string> seen;
    for (const Amf::Item& item : object) {
        if (!item.HasKey) continue;
        const Amf& letter = item.Value;
        if (letter.ContainsKey("deleted") && letter["deleted"].IsInteger() && letter["deleted"].IntValue() > 0) continue;
        const std::int32_t protoId = letter.GetInt("mailId");
        // With no mailing table every letter is skipped, which empties the mailbox.
        if (mailing == nullptr || !mailing->Contains(protoId)) continue;
        std::string letterId(item.Key);
        auto it = std::find_if(MailBox.begin(), MailBox.end(),
                               [&](const auto& mail) { return mail->LetterId == letterId; });
        // Dates and bonuses are read only when a letter first arrives; later replies do not alter
        // them.
        if (it == MailBox.end()) {
            auto mail = std::make_shared<MailInfo>(letterId, protoId);
            mail->DateStart = UnixTimeOrMin(letter.GetInt("date_start"));
            mail->DateEnd = UnixTimeOrMin(letter.GetInt("date_end"));
            mail->BonusList = BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLog", letter, _storage);
            // A stable sort groups bonuses by element type and keeps their relative order within
            // one type.
            std::stable_sort(mail->BonusList.begin(), mail->BonusList.end(), [](const auto& a, const auto& b) {
                return a->BonusElementsType() < b->BonusElementsType();
            });
            MailBox.push_back(std::move(mail));
            // push_back may reallocate and invalidate the iterator, so it is taken anew before the
            // flags are set through it.
            it = std::prev(MailBox.end());
        }
        (*it)->IsOpened.SetValue(letter.ContainsKey("read") && letter.GetInt("read") > 0);
        (*it)->IsEarned.SetValue(letter.ContainsKey("earned") && letter.GetInt("earned") > 0);
        seen.push_back(std::move(letterId));
    }
    std::erase_if(MailBox, [&](const auto& mail) {
        return std::find(seen.begin(), seen.end(), mail->LetterId) == seen.end();
    });
    Streams::Raise(SyncEvent::UserMailUpdated);
}

// Replaces every chest and gives each the same isPurchasedNow flag. Entries whose key is not a
// bank item in the store are logged and dropped.
void UserInfo::UpdateBankChests(const Amf& object, bool isPurchasedNow) {
    BankLootboxesInProgress.clear();
    const auto* items = TableOf<ServerData::MobileBankItems>(_storage);
    for (const Amf::Item& item : object) {
        const auto id = KeyId(item);
        if (!id || items == nullptr || !items->Contains(*id)) {
            Platform::Log::Error("Storage does not contain bank item with id " + std::string(item.Key));
            continue;
        }
        auto chest = std::make_shared<BankLootboxInfo>(item.Value, _storage, isPurchasedNow);
        // Logging has to precede Set, because the move leaves chest null.
        Platform::Log::Info(chest->ToString());
        BankLootboxesInProgress.Set(*id, std::move(chest));
    }
    Streams::Raise(SyncEvent::BankChestsUpdated);
}

// Returns the first Choice or Replace chest in the collection's order, or null.
std::shared_ptr<BankLootboxInfo> UserInfo::GetLootboxToShow() const {
    for (const auto& [id, chest] : BankLootboxesInProgress)
        if (chest->Type == BankLootboxInfo::ChestType::Choice || chest->Type == BankLootboxInfo::ChestType::Replace)
            return chest;
    return nullptr;
}

// The callback runs only if the reply brings a fortune chest; without a requests object nothing is
// asked and it never runs. The handler captures this, so the profile must outlive a pending
// request.
void UserInfo::UpdateLuckLootbox(std::int32_t bankItemId,
                                 std::function<void(std::shared_ptr<BankLootboxInfo>)> callback) {
    if (_requests == nullptr) return;
    _requests->InitLuckLootbox(bankItemId, [this, callback = std::move(callback)](const Amf& bankChests) {
        // A reply without chests changes nothing.
        if (bankChests.IsUndef()) return;
        // The whole collection is replaced, not just the fortune chest, and an empty but defined
        // object clears it.
        UpdateBankChests(bankChests, false);
        if (!callback) return;
        if (auto chest = GetLuckLootbox()) callback(std::move(chest));
    });
}

std::shared_ptr<BankLootboxInfo> UserInfo::GetLuckLootbox() const {
    for (const auto& [id, chest] : BankLootboxesInProgress)
        if (chest->Type == BankLootboxInfo::ChestType::Fortune) return chest;
    return nullptr;
}

// Compares calendar days, not elapsed time: a chest generated at 23:59 is due again one minute
// later.
bool UserInfo::NeedUpdateFortuneLootbox(Platform::DateTime now) const {
    const auto chest = GetLuckLootbox();
    return chest == nullptr || chest->GenerationTime.Date() != now.Date();
}

// Keeps positive amounts in the object's order, so the last one is the top of the stack that the
// two methods below read and pop.
void UserInfo::UpdateLastBattlePassSeasonReward(const Amf& object) {
    BattlePassLastSeasonsRewards.clear();
    for (const Amf::Item& item : object) {
        const std::int32_t money = item.Value.GetInt("money");
        if (money > 0) BattlePassLastSeasonsRewards.push_back(money);
    }
}

std::int32_t UserInfo::GetLastBattlePassSeasonRewardValue() const {
    return BattlePassLastSeasonsRewards.empty() ? 0 : BattlePassLastSeasonsRewards.back();
}

void UserInfo::ClaimBattlePassReward() {
    if (!BattlePassLastSeasonsRewards.empty()) BattlePassLastSeasonsRewards.pop_back();
}

}  // namespace ORV::Data
