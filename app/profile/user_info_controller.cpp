/*
 * Turns events into writes on the shared UserInfo. Subscribe, run by the constructor, ties events
 * and watched fields to handlers and keeps the subscriptions in _disposable, which Dispose ends.
 * The deck change, the card upgrade and the tutorial step keep one order: check the input, write
 * through an UndoRecord, build the command, hand the record to _rollbacks, then send. A confirmed
 * deck change or upgrade raises TutorialNextPhase, which comes back to this controller and may
 * send the tutorial step. Success handlers touch no member; they only ask whether _alive still
 * exists.
 */
#include "app/profile/user_info_controller.h"

#include <algorithm>
#include <array>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/seams/battle_pass_click_info.h"
#include "app/seams/replace_card_info.h"
#include "app/seams/watch_list.h"
#include "app/tutorial/tutorial_manager.h"
#include "battle/payloads/player_payloads.h"
#include "core/env/server_time.h"
#include "core/events/internal/channel.h"
#include "core/events/net_player_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/log/color_log_utils.h"
#include "core/utils/time_utils.h"
#include "data/profile/card_info.h"
#include "data/profile/money_count.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/battle_pass_settings.h"
#include "data/tables/bonus.h"
#include "data/tables/bonus_info.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "data/tables/leagues.h"
#include "data/tables/lootboxes.h"
#include "data/tutorial/tutorial_settings.h"
#include "net/commands/account_commands.h"
#include "net/commands/progress_commands.h"
#include "platform/log/log.h"
#include "platform/random/random.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ::Platform::Log;
using ::Platform::Reactive::Disposable;
using Schedule = std::shared_ptr<const ServerData::BattlePassSettings::ScheduleStruct>;
using Rewards = std::vector<std::shared_ptr<const Data::BonusInfo>>;
namespace Commands = Modules::ServerConnection::Commands;
namespace BattlePass = ORV::Base::Views::Screens::BattlePass;

// Key of gold in UserInfo.Money, shared by the gold event and the price of an upgrade.
constexpr std::int32_t GoldCode = 2;

// A payload of another type than the handler reads is logged and dropped here: the hub's typed
// Get throws, and an immediate channel would hand that to the raising screen.
template <class T, class E, class Handler>
Disposable On(E event, Handler handler) {
    using Param = std::shared_ptr<const Modules::Streams::Core::EventParam<E>>;
    // One channel carries the payloads of the whole enumeration E, so the handler sees those of
    // other events too and drops them by Type first.
    return Modules::Streams::Core::Internal::ChannelOf<E>().Payload.Subscribe([event, handler](const Param& param) {
        if (param->Type != event) return;
        const T* value = nullptr;
        try {
            value = &param->template Get<T>();
        } catch (const std::bad_cast&) {
            Log::Error("#profile# " + Modules::Streams::Core::EnumFullName(event) + ": payload of another type, ignored");
            return;
        }
        // Called outside the try, so that a bad_cast thrown by the handler itself is not logged as
        // a payload of another type.
        handler(*value);
    });
}

template <class Handler>
Disposable Watch(Data::UserInfo::ObservableInt& field, Handler handler) {
    return field.Subscribe([handler](const std::int32_t& value) { handler(value); });
}

}  // namespace

UserInfoController::UserInfoController(std::shared_ptr<Data::UserInfo> userInfo,
                                       std::shared_ptr<TutorialManager> tutorialManager,
                                       std::shared_ptr<const ServerData::GameSettings> gameSettings,
                                       std::shared_ptr<Data::Storage> storage)
    : _userInfo(std::move(userInfo)),
      _tutorialManager(std::move(tutorialManager)),
      _gameSettings(std::move(gameSettings)),
      _storage(std::move(storage)) {
    // Runs in the body, when _rollbacks, _alive and the flags are already built: the watch on the
    // tokens calls OnTokensChanged from inside this call, and that writes and saves the
    // preferences.
    Subscribe();
}

UserInfoController::~UserInfoController() {
    // A controller disposed by hand must not save the preferences again when its last owner lets
    // go.
    if (!_disposed) Dispose();
}

void UserInfoController::Dispose() {
    _disposed = true;
    // Subscriptions end first, so that no event changes the profile between here and the save
    // below.
    _disposable.Dispose();
    // Changes still waiting for a reply stay as written: a refusal that arrives later no longer
    // undoes them.
    _rollbacks.Clear();
    // This is the only strong reference, so the weak copies in the success handlers expire here.
    _alive.reset();
    _userInfo->SavePrefs();
}

// The handlers capture this without owning it. Each subscription must therefore go into
// _disposable; one left out could call into a destroyed controller.
void UserInfoController::Subscribe() {
    auto& user = *_userInfo;
    // 1
    _disposable.Add(On<int>(UiEvent::ClientHandlerGetFreeLootbox, [this](int id) { OnGetFreeLootbox(id); }));
    // 2, 3
    _disposable.Add(On<int>(UiEvent::ClientHandlerAddUserGold, [this](int amount) { AddToCurrency(GoldCode, amount, "gold"); }));
    _disposable.Add(On<std::shared_ptr<const Data::MoneyCount>>(
        UiEvent::ClientHandlerAddUserMoney, [this](const std::shared_ptr<const Data::MoneyCount>& money) {
            // On checks the payload's type only; a null pointer of the right type gets through and
            // has to be tested by the handler.
            if (money) AddToCurrency(money->Code, money->Count.Value(), "money");
        }));
    // 4 to 6
    _disposable.Add(On<std::shared_ptr<const ServerData::Bonus>>(
        UiEvent::ClientHandlerAddUserBonus, [this](const std::shared_ptr<const ServerData::Bonus>& bonus) {
            if (bonus) _userInfo->GiveBonus(*bonus);
        }));
    _disposable.Add(On<std::shared_ptr<const Data::BonusInfo>>(
        UiEvent::ClientHandlerAddUserBonusInfo, [this](const std::shared_ptr<const Data::BonusInfo>& bonus) {
            if (bonus) _userInfo->GiveBonusInfo(*bonus);
        }));
    _disposable.Add(On<Rewards>(UiEvent::ClientHandlerAddUserBonusList,
                                [this](const Rewards& rewards) { _userInfo->GiveBonusInfoList(rewards); }));
    // 7
    _disposable.Add(On<BattlePass::DataClickInfo>(
        UiEvent::ClientHandlerGetBattlePassReward, [this](const BattlePass::DataClickInfo& info) {
            if (!info.Parent) {
                Log::Error("#profile# battle pass reward without its stage, ignored");
                return;
            }
            // A reward is remembered by the points of its stage, in the list of its own track: a
            // premium one at 40 points adds 40 to the premium list and leaves the free list alone.
            auto& collected = info.IsPremium ? _userInfo->CollectedBattlePassPremiumRewards : _userInfo->CollectedBattlePassRewards;
            collected.push_back(info.Parent->CurrentPoints);
            Streams::Raise(SyncEvent::CollectedBattlePassRewardsUpdated);
        }));
    // 8
    _disposable.Add(On<int>(UiEvent::ClientHandlerAddUserBattlePassScoreIgnoreCap, [this](int points) {
        // The points are added without a look at the cap, and tokens are taken one for one as far
        // as they last: 50 points with 30 tokens add 50 and take 30, 10 points take 10 and leave
        // 20. The new token value also runs OnTokensChanged, which saves the preferences.
        auto& scores = _userInfo->GetSkill(Data::UserInfo::BATTLE_PASS_SCORES);
        scores.SetValue(scores.Value() + points);
        const auto tokens = _userInfo->Money.find(3);
        if (tokens != _userInfo->Money.end())
            tokens->second->SetValue(tokens->second->Value() - std::min(tokens->second->Value(), points));
    }));
    // 9
    _disposable.Add(On<int>(UiEvent::ClientHandlerGetLeagueReward, [this](int rating) {
        _userInfo->CollectedRatingRewards.push_back(rating);
        Streams::Raise(SyncEvent::CollectedRatingRewardsUpdated);
    }));
    // 10
    _disposable.Add(On<std::shared_ptr<Data::CardInfo>>(UiEvent::ClientHandlerAddUserCard,
                                                        [this](const std::shared_ptr<Data::CardInfo>& card) { OnAddCard(card); }));
    // 11, 12
    _disposable.Add(Streams::Subscribe(UiEvent::ClientHandlerDailyBonusCollected,
                                       [this] { _userInfo->DailyRewardsTime.SetValue(ServerTime::UtcNow()); }));
    _disposable.Add(Streams::Subscribe(UiEvent::ClientHandlerCheckPvpDailyVideo, [this] {
        const auto now = ServerTime::UtcNow();
        // Date() is midnight of the current UTC day. A last reset at 23:59 yesterday lies before
        // it, so the counter goes to 0; the time stored below then lies after it, so further
        // checks on the same day change nothing.
        if (_userInfo->PvpVideoCounterLastResetTime.Value() >= now.Date()) return;
        _userInfo->PvpVideoCounterLastResetTime.SetValue(now);
        _userInfo->PvpVideoCounter.SetValue(0);
    }));
    // 13, 14
    _disposable.Add(Streams::Subscribe(UiEvent::ResetUser, [this] {
        _userInfo->Reset(::Platform::Random::Random::Global());
        // Saved after the reset, so that what is stored is the state the reset leaves.
        _userInfo->SavePrefs();
    }));
    _disposable.Add(Streams::Subscribe(UiEvent::SaveUserPrefs, [this] { _userInfo->SavePrefs(); }));
    // 15
    _disposable.Add(On<ReplaceCardInfo>(UiEvent::UserReplaceCard, [this](const ReplaceCardInfo& info) {
        if (!info.Find || !info.Replace) {
            Log::Error("#profile# deck change without both cards, ignored");
            return;
        }
        // The event may carry a screen's copy, so the card is looked up by id and the profile's
        // own instance goes into the deck. A copy there would miss later changes to the
        // collection's count and level.
        auto owned = _userInfo->FindCard(info.Replace->CardId);
        if (!owned) return;
        const std::int32_t deckIndex = _userInfo->DeckIndex.Value();
        if (deckIndex < 0 || static_cast<std::size_t>(deckIndex) >= _userInfo->Decks.size()) {
            ColorLogUtils::LogEr("Cannot find in deck card with id " + std::to_string(info.Find->CardId) +
                                        ": no current deck " + std::to_string(deckIndex));
            return;
        }
        const auto deck = static_cast<std::size_t>(deckIndex);
        auto& cards = _userInfo->Decks[deck].Cards;
        // A deck may have empty places, so the pointer is tested before the id.
        const auto at = std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c && c->CardId == info.Find->CardId; });
        if (at == cards.end()) {
            ColorLogUtils::LogEr("Cannot find in deck card with id " + std::to_string(info.Find->CardId));
            return;
        }
        UndoRecord record;
        record.SetDeckCard(*_userInfo, deck, static_cast<std::size_t>(at - cards.begin()), owned);
        // Filled after the write above, through the same vector, so the server gets the new deck:
        // 4 put in place of 2 in 1, 2, 3 gives 1, 4, 3. An empty place is sent as 0, which keeps
        // the positions of the others.
        std::vector<std::int32_t> ids;
        ids.reserve(cards.size());
        for (const auto& card : cards) ids.push_back(card ? card->CardId : 0);
        auto command = std::make_shared<Commands::SetUserDeckCommand>(deckIndex, ids);
        std::weak_ptr<char> alive = _alive;
        // The reply may come after a reload, so the handler holds only the weak token and not
        // this. The tutorial hears of the change here, once the server has confirmed it, and not
        // when the card is swapped.
        command->OnSuccess.Add([alive](const Amf&) {
            if (alive.expired()) return;
            Streams::Raise(UiEvent::TutorialNextPhase, Data::FinishCondition::ReplaceDeckCard);
        });
        // Tracked before Send, so that the record is in place however soon the command ends. The
        // callback runs when the change is undone and has the screens read the deck again.
        _rollbacks.Track(*command, std::move(record), [] { Streams::Raise(SyncEvent::CardsUpdated); });
        command->Send();
        Streams::Raise(SyncEvent::CardsUpdated);
    }));
    // 16, 17
    _disposable.Add(On<std::shared_ptr<Data::CardInfo>>(UiEvent::UpgradeCard,
                                                        [this](const std::shared_ptr<Data::CardInfo>& card) { OnUpgradeCard(card); }));
    // Passed on as a number, since the payload can hold a value outside the enumeration, which
    // OnTutorialNextPhase has to test.
    _disposable.Add(On<Data::FinishCondition>(UiEvent::TutorialNextPhase, [this](Data::FinishCondition condition) {
        OnTutorialNextPhase(static_cast<std::int32_t>(condition));
    }));
    // 18
    _disposable.Add(Streams::Subscribe(UiEvent::BattlePassProgressShown, [this] {
        _userInfo->PrefsData.BattlePassProgressShown = true;
        _userInfo->SavePrefs();
    }));
    // 19
    _disposable.Add(On<std::shared_ptr<Battle::Payloads::PlayerBattleFinishData>>(
        NetPlayerEvent::BattleFinish, [this](const std::shared_ptr<Battle::Payloads::PlayerBattleFinishData>&) {
            _userInfo->ForceNextFightWithBot.SetValue(false);
        }));
    // 20: the current value arrives at once.
    _disposable.Add(Watch(user.Tokens(), [this](std::int32_t value) { OnTokensChanged(value); }));
    // 21, 22: for developers only; nothing is formatted while no watch list is installed.
    const std::pair<const char*, Data::UserInfo::ObservableInt*> watched[] = {
        {"UserInfo.Id", &user.Id},
        {"UserInfo.Rating", &user.Rating()},
        {"UserInfo.RatingMax", &user.RatingMax()},
        {"UserInfo.Gold", &user.Gold()},
        {"UserInfo.Gems", &user.Gems()},
        {"UserInfo.Tokens", &user.Tokens()},
        {"UserInfo.BattlePassScores", &user.GetSkill(Data::UserInfo::BATTLE_PASS_SCORES)},
        {"UserInfo.BattlePassScoresCap", &user.GetSkill(Data::UserInfo::BATTLE_PASS_SCORES_CAP)},
        {"UserInfo.BotId", &user.BotId},
    };
    // The array ends with this method; the lambdas therefore own a copy of the name, and the
    // fields belong to the profile.
    for (const auto& [name, field] : watched) {
        _disposable.Add(Watch(*field, [name = std::string(name)](std::int32_t value) {
            // Asked at each change and not once, so a list installed later still gets the values
            // from the next change on.
            if (IWatchList::Installed() != nullptr) IWatchList::Publish(name, std::to_string(value));
        }));
    }
    _disposable.Add(Watch(user.RatingMax(), [this](std::int32_t value) {
        if (IWatchList::Installed() == nullptr || !_storage) return;
        // A rating without a league publishes an empty title, so that the previous league does not
        // stay on display.
        const auto* league = _storage->FindLeagueByRating(value);
        IWatchList::Publish("League", league != nullptr ? league->Title : std::string());
    }));
    // 23
    _disposable.Add(On<Schedule>(SyncEvent::BattlePassChanged, [this](const Schedule& schedule) {
        // No schedule, or one that starts after the last season the profile knows, clears the
        // premium state, the collected rewards and the scores. The comparison is strict: a
        // schedule with the same start is the season already in progress and keeps them.
        if (!schedule || schedule->TimeStart > _userInfo->BattlePassLastSeasonTime.Value()) {
            _userInfo->GetSkill(Data::UserInfo::BATTLE_PASS_PREMIUM).SetValue(0);
            _userInfo->CollectedBattlePassRewards.clear();
            _userInfo->CollectedBattlePassPremiumRewards.clear();
            // The first schedule after construction only resets the local state. A later one means
            // that the season changed while the client was running, so the server is asked and its
            // reply goes out as a profile update.
            if (schedule && _isBattlePassSeasonInited) {
                auto command = std::make_shared<Commands::BattlePassCheckSeasonCommand>();
                std::weak_ptr<char> alive = _alive;
                command->OnSuccess.Add([alive](const Amf& reply) {
                    if (alive.expired()) return;
                    // A reply without data still raises the event, with an empty value.
                    Streams::Raise(SyncEvent::UpdateUserInfo, reply.ContainsKey("data") ? reply["data"] : Amf());
                });
                command->Send();
            }
            _userInfo->GetSkill(Data::UserInfo::BATTLE_PASS_SCORES).SetValue(0);
        }
        _isBattlePassSeasonInited = true;
    }));
}

void UserInfoController::AddToCurrency(std::int32_t code, std::int32_t amount, const char* what) {
    const auto found = _userInfo->Money.find(code);
    if (found == _userInfo->Money.end()) return;
    // Summed in 64 bits, so that large amounts cannot overflow before the clamp. With 500 held,
    // -600 gives -100, which is logged and stored as 0; a sum above INT32_MAX is stored as
    // INT32_MAX.
    const std::int64_t sum = std::int64_t{found->second->Value()} + amount;
    if (sum < 0)
        Log::Warning(std::string("#profile# ") + what + " of " + std::to_string(amount) + " would go below 0: kept at 0");
    found->second->SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX)));
}

void UserInfoController::OnGetFreeLootbox(std::int32_t id) {
    const auto* table = _storage ? _storage->Lootboxes() : nullptr;
    const auto* chest = table != nullptr ? table->Find(id) : nullptr;
    // Without a positive duration the cooldown would be over as soon as it began, so none is
    // stored and no event is raised.
    if (chest == nullptr || chest->Duration <= 0) {
        Log::Warning("#profile# free chest " + std::to_string(id) + " without a content row or a duration: no cooldown");
        return;
    }
    // Duration is in seconds: a chest of 3600 opens again one hour after the current ServerTime.
    const std::int64_t end = Utils::GetUnixTimeStampUtc(ServerTime::UtcNow()) + chest->Duration;
    _userInfo->LootboxCooldown.Set(id, Utils::CreateFromUnixTime(static_cast<double>(end)));
    Streams::Raise(UiEvent::LootboxCooldownUpdated);
}

void UserInfoController::OnAddCard(const std::shared_ptr<Data::CardInfo>& card) {
    if (!card || card->Card == nullptr) {
        Log::Error("#profile# a card to add without its content row, ignored");
        return;
    }
    // Only the count is taken over, 5 held and 3 added giving 8; the owned card keeps its own
    // level.
    if (auto owned = _userInfo->FindCard(card->CardId)) {
        owned->Count += card->Count;
    } else {
        _userInfo->AvailCards.push_back(card);
        const std::int32_t deckIndex = _userInfo->DeckIndex.Value();
        // Without settings the size is 0, so that a new card goes to the collection and to no
        // deck.
        const std::int32_t deckSize = _gameSettings ? _gameSettings->DeckSize : 0;
        if (deckIndex >= 0 && static_cast<std::size_t>(deckIndex) < _userInfo->Decks.size()) {
            // The deck gets the same instance as the collection, so a later change of count or
            // level shows in both.
            auto& deck = _userInfo->Decks[static_cast<std::size_t>(deckIndex)].Cards;
            if (static_cast<std::int32_t>(deck.size()) < deckSize) deck.push_back(card);
        }
    }
    Streams::Raise(SyncEvent::CardsUpdated);
}

void UserInfoController::OnUpgradeCard(const std::shared_ptr<Data::CardInfo>& card) {
    if (!card || card->Card == nullptr) {
        Log::Error("#profile# a card to upgrade without its content row, ignored");
        return;
    }
    const ServerData::CardRarity* rarity = card->Card->Rarity();
    const auto gold = _userInfo->Money.find(GoldCode);
    if (rarity == nullptr || gold == _userInfo->Money.end()) return;
    // At the ladder's last level there is no next step to pay for.
    if (card->LevelIndex < 0 || static_cast<std::size_t>(card->LevelIndex) >= rarity->Upgrades.size()) return;
    // Both prices are read before the writes below, because the level that selects them goes up
    // there.
    const std::int32_t goldCost = rarity->GetUpgradeGoldCost(card->LevelIndex);
    const std::int32_t cardCost = rarity->GetUpgradeCardCost(card->LevelIndex);
    // Holding exactly the price is enough and leaves 0.
    if (gold->second->Value() < goldCost || card->Count < cardCost) return;

    UndoRecord record;
    record.Set(*gold->second, gold->second->Value() - goldCost);
    record.Set(card, &Data::CardInfo::Count, card->Count - cardCost);
    record.Set(card, &Data::CardInfo::LevelIndex, card->LevelIndex + 1);
    // Read back after the writes: the other instances get these final values and no subtraction of
    // their own, so one that had drifted apart ends up equal as well.
    const std::int32_t count = card->Count;
    const std::int32_t level = card->LevelIndex;
    // The collection and the decks share instances: each is written once. Past the array a card
    // may be recorded twice, which the undo's reverse order still puts right.
    std::array<const Data::CardInfo*, 8> written{card.get()};
    // The event's card is already in the array. If it is the collection's own instance, the copy
    // step skips it.
    std::size_t writtenCount = 1;
    const auto copy = [&](const std::shared_ptr<Data::CardInfo>& target) {
        if (!target || target->CardId != card->CardId) return;
        const auto end = written.begin() + static_cast<std::ptrdiff_t>(writtenCount);
        if (std::find(written.begin(), end, target.get()) != end) return;
        if (writtenCount < written.size()) written[writtenCount++] = target.get();
        record.Set(target, &Data::CardInfo::Count, count);
        record.Set(target, &Data::CardInfo::LevelIndex, level);
    };
    // The collection comes first, then each deck and not just the current one.
    copy(_userInfo->FindCard(card->CardId));
    for (const auto& deck : _userInfo->Decks)
        for (const auto& target : deck.Cards) copy(target);
    _userInfo->SavePrefs();

    auto command = std::make_shared<Commands::CardUpgradeCommand>(card->CardId);
    std::weak_ptr<char> alive = _alive;
    command->OnSuccess.Add([alive](const Amf& reply) {
        if (alive.expired()) return;
        Log::Info(reply.Dump());
        Streams::Raise(UiEvent::TutorialNextPhase, Data::FinishCondition::UpgradeAnyCard);
    });
    // CardsUpdated is raised here for the undo only; the upgrade itself raises no event of its
    // own.
    _rollbacks.Track(*command, std::move(record), [] { Streams::Raise(SyncEvent::CardsUpdated); });
    command->Send();
}

void UserInfoController::OnTutorialNextPhase(std::int32_t condition) {
    // DialogsComplete serves as the upper bound, so a condition added behind it in the enumeration
    // would be refused here until this line follows.
    if (condition < 0 || condition > static_cast<std::int32_t>(Data::FinishCondition::DialogsComplete)) {
        Log::Error("#profile# tutorial finish condition " + std::to_string(condition) + " unknown, ignored");
        return;
    }
    const auto& phases = _tutorialManager->TutorialPhases();
    const std::int32_t index = _userInfo->TutorialPhaseIndex.Value();
    // An index past the last phase means that no step is left to finish.
    if (index < 0 || static_cast<std::size_t>(index) >= phases.size()) return;
    const auto phase = phases[static_cast<std::size_t>(index)].Get();
    // Only the condition of the current phase counts. Others are normal, since each confirmed
    // upgrade or deck change raises one, and are dropped without a log.
    if (!phase || static_cast<std::int32_t>(phase->FinishCondition) != condition) return;
    UndoRecord record;
    record.Set(_userInfo->TutorialPhaseIndex, index + 1);
    auto command = std::make_shared<Commands::SetTutorialPhaseCommand>(index + 1);
    // No callback is needed, as the index is an observable field. Unlike the card commands, this
    // one keeps its change when the connection fails and loses it only when the server refuses.
    _rollbacks.Track(*command, std::move(record), {});
    command->Send();
}

void UserInfoController::OnTokensChanged(std::int32_t value) {
    auto& prefs = _userInfo->PrefsData;
    if (value != 0) {
        prefs.StorageHasBeenNotEmpty = true;
    } else if (prefs.StorageHasBeenNotEmpty) {
        // Tokens have just run out: the warning may show once more. Clearing this flag too makes a
        // further 0 leave the warning as it is, so it does not come back until tokens were held
        // again.
        prefs.StorageHasBeenNotEmpty = false;
        prefs.StorageEmptyWarningShown = false;
    }
    _userInfo->SavePrefs();
}

}  // namespace ORV::Project
