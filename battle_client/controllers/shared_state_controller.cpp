/*
 * Keeps the battle's shared state current: who plays, what each shop and squad holds, and how long
 * the preparation, the picks and the fight still last. Event handlers write into the one state
 * held by the dependencies; round and fight starts store start and finish stamps, and the tick
 * works out the remaining seconds from them. The teams must be ready before a player's events can
 * take effect, because those look up the state by player id. Focus changes track time in the
 * background and collapses, and reaching either limit reports the fight as lost.
 */
#include "battle_client/controllers/shared_state_controller.h"

#include <algorithm>

#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle/stats/statistic_manager.h"
#include "battle/time/battle_time_manager.h"
#include "battle_client/controllers/fight_commands.h"
#include "core/events/streams.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;
using Payloads::SharedPlayerStateInfo;

// Subtracts as unsigned because the clock wraps and signed overflow is undefined. From 2147483647
// to -2147483647 the span is 2. A moment before `since` gives a negative span.
std::int32_t ClockSpan(std::int32_t now, std::int32_t since) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(since));
}

// With start 1000, finish 31000 and now 11000 the total is 30 s, 10 s have passed and 20 remain.
// Past the finish the result is 0, and before the start it is the full total. The inner max keeps
// the upper bound from falling below 0, which clamp does not allow.
float RemainingSeconds(std::int32_t start, std::int32_t finish, std::int32_t now) {
    const float total = static_cast<float>(ClockSpan(finish, start)) / 1000.0f;
    const float left = total - static_cast<float>(ClockSpan(now, start)) / 1000.0f;
    return std::clamp(left, 0.0f, std::max(total, 0.0f));
}

namespace {

// `now + seconds`, the product truncated toward zero, on the wrapping clock.
std::int32_t After(std::int32_t now, float seconds) {
    // Added as unsigned so that a finish beyond the clock's end wraps, which matches how spans are
    // taken.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) +
                                     static_cast<std::uint32_t>(Managers::SecondsToWrappedMilliseconds(seconds)));
}

// The highest `UniqId mod 100 + 1` of a list, or `current` when that is higher or the list empty.
template <class T>
std::int32_t NextUniq(std::int32_t current, const std::vector<T>& items) {
    // With current 2 and ids 701 and 704 the result is 5, from 704 % 100 + 1. The value never goes
    // down, even when the highest unit has left the list.
    for (const auto& item : items) current = std::max(current, item.UniqId % 100 + 1);
    return current;
}

}  // namespace

SharedStateController::SharedStateController(SharedStateDeps deps) : _deps(std::move(deps)) {}

SharedStateController::~SharedStateController() { Dispose(); }

void SharedStateController::Initialize() {
    using namespace Payloads;
    // Nothing is handled before this call, since the constructor just stores the dependencies.
    // Messages without data are dropped, except the battle finish, which counts even when its data
    // is null.
    Streams::AddRange(
        _disposable, Streams::Subscribe(UiEvent::TeamsReady, [this] { OnTeamsReady(); }),
        Streams::Subscribe<bool>(UiEvent::BattleFocusChanged, [this](const bool& focus) { OnBattleFocusChanged(focus); }),
        Streams::Subscribe<std::shared_ptr<ResetSharedStateData>>(
            NetPlayerEvent::ResetSharedState,
            [this](const std::shared_ptr<ResetSharedStateData>& data) {
                if (data) OnResetSharedState(data->State);
            }),
        Streams::Subscribe<std::shared_ptr<PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [this](const std::shared_ptr<PlayerEndRoundData>& data) {
                if (data) OnRoundFinished(*data);
            }),
        Streams::Subscribe<std::shared_ptr<PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish, [this](const std::shared_ptr<PlayerBattleFinishData>&) { OnBattleFinish(); }),
        Streams::Subscribe<std::shared_ptr<PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this](const std::shared_ptr<PlayerStartRoundData>& data) {
                if (data) OnRoundStarted(*data);
            }),
        Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished, [this] { OnPreparationFinished(); }),
        Streams::Subscribe<std::vector<Logic::UnitHandle>>(
            SyncEvent::BattleUnitsReady, [this](const std::vector<Logic::UnitHandle>&) { OnBattleUnitsReady(); }),
        Streams::Subscribe(SyncEvent::RoundFightStarted, [this] { OnRoundFightStarted(); }),
        Streams::Subscribe<std::shared_ptr<SquadUpdateData>>(
            NetGlobalEvent::SquadUpdate,
            [this](const std::shared_ptr<SquadUpdateData>& data) {
                if (data) OnSquadUpdate(*data);
            }),
        Streams::Subscribe<std::int32_t>(NetGlobalEvent::FightReady,
                                         [this](const std::int32_t& playerId) { OnFightReady(playerId); }),
        Streams::Subscribe<std::shared_ptr<PlayerPickedData>>(
            NetGlobalEvent::PlayerPicked,
            [this](const std::shared_ptr<PlayerPickedData>& data) {
                if (data) OnPlayerPicked(*data);
            }),
        Streams::Subscribe<std::shared_ptr<PlayerFocusChangedData>>(
            NetGlobalEvent::PlayerFocusChanged, [this](const std::shared_ptr<PlayerFocusChangedData>& data) {
                if (data) OnPlayerFocusChanged(*data);
            }));
}

// The flag goes down first: replies to a loss report hold a weak pointer to it and may arrive
// later, and they then do nothing.
void SharedStateController::Dispose() {
    *_alive = false;
    _disposable.Dispose();
}

std::int32_t SharedStateController::Now() const { return _deps.Clock.Timestamp(); }

// Time in the background is measured on this clock, not on the battle clock that stamps rounds and
// picks.
double SharedStateController::RealNow() const {
    return _deps.RealTime ? _deps.RealTime() : Platform::Engine::Time::RealtimeSinceStartup();
}

// Returns null for a player without a state and logs which handler asked, so callers must check
// the result.
SharedPlayerStateInfo* SharedStateController::StateOf(std::int32_t playerId, const char* where) {
    SharedPlayerStateInfo* state = _deps.State.GetState(playerId);
    if (state == nullptr) {
        Platform::Log::Info(std::string("#logic# ") + where + ": no shared state of player " + std::to_string(playerId));
    }
    return state;
}

void SharedStateController::OnTeamsReady() {
    Payloads::SharedState& shared = _deps.State;
    // Rebuilt from empty, so a second call adds no player twice, but it also drops the shops,
    // squads and pick times gathered so far.
    shared.States.clear();
    // Seat order (Blue then Red, each by its order): every client seats the players alike,
    // whatever order their announcements took.
    for (const auto& side : _deps.Teams.PlayersByTeams) {
        for (Logic::Player* player : side) {
            if (player == nullptr) continue;
            SharedPlayerStateInfo& state = shared.States.emplace_back();
            state.Player = player;
            state.PlayerId = player->PlayerId;
            const Logic::SummonSeat seat{player->Team, player->CoopOrder, player->Summons.Value(), 0};
            state.LastSummons = _deps.Context.IsDuel() ? _deps.Context.GetOpponentStartRoundSummons(0, seat)
                                                       : _deps.Context.GetPlayerStartRoundSummons(0, seat);
            // Each loss of focus takes one off this count; at 0 the own player's fight is reported
            // as lost.
            state.CollapseCount = _deps.CollapseLimit;
        }
    }
}

void SharedStateController::OnResetSharedState(const Payloads::SharedState& state) {
    // Fill copies values into the battle's own lists: the pooled message may be handed out again.
    _deps.State.Fill(state);
}

// The pick timer must be set beforehand, as the finish is derived from it: 20 s at 5000 gives
// 25000.
void SharedStateController::SetPickTimes(SharedPlayerStateInfo& state, std::int32_t now) {
    state.StartPickedTime = now;
    state.FinishPickedTime = After(now, state.PickTimer);
}

void SharedStateController::OnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    if (_deps.ClearOpponentAnimations) _deps.ClearOpponentAnimations();
    Payloads::SharedState& shared = _deps.State;
    const std::int32_t now = Now();
    // The round's clock starts with its first start message, which every client reads at the
    // same point of the room's order; each client's own start may come later than another's.
    const bool first = !shared.IsPreparation || data.RoundIndex != shared.RoundIndex;
    // Written after the comparison above, which would otherwise never see a new round index.
    shared.RoundIndex = data.RoundIndex;
    shared.PrepareDuration = _deps.Context.GetPrepareDuration(data.RoundIndex);
    if (first) {
        shared.IsPreparation = true;
        // Outside a duel the preparation holds two full picks: a duration of 30 gives 60.
        shared.PrepareTimer = _deps.Context.IsDuel() ? shared.PrepareDuration : 2 * shared.PrepareDuration;
        shared.StartRoundTime = now;
        shared.FinishRoundPrepareTime = After(now, shared.PrepareTimer);
    }
    // Looked up after the round's own values are set, so the clock starts even when the message
    // names a player without a state.
    SharedPlayerStateInfo* state = shared.GetState(data.PlayerId);
    if (state == nullptr) return;
    state->IsReadyForFight = false;
    state->IsPicked = data.IsPicked;
    state->WasPicked = data.IsPicked;
    // A pick gets the full duration unless less than that is left: with a duration of 30, 12 s
    // left gives 12, while 45 or 0 gives 30.
    state->PickTimer = shared.PrepareTimer > 0 && shared.PrepareTimer < shared.PrepareDuration ? shared.PrepareTimer
                                                                                              : shared.PrepareDuration;
    if (state->IsPicked) SetPickTimes(*state, now);
    state->ShopCards.assign(data.ShopData.Cards.begin(), data.ShopData.Cards.end());
    state->NextUniqId = NextUniq(state->NextUniqId, data.ShopData.Cards);
}

void SharedStateController::OnPlayerPicked(const Payloads::PlayerPickedData& data) {
    SharedPlayerStateInfo* state = StateOf(data.PlayerId, "PlayerPicked");
    if (state == nullptr) return;
    const Payloads::SharedState& shared = _deps.State;
    state->IsPicked = data.IsPicked;
    // Stays set once the player has picked in this round; the next round start writes it anew.
    state->WasPicked = state->WasPicked || data.IsPicked;
    state->PickTimer = shared.PrepareTimer > 0 && shared.PrepareTimer < shared.PrepareDuration ? shared.PrepareTimer
                                                                                              : shared.PrepareDuration;
    // Ending a pick leaves the old stamps in place, which does no harm because the tick passes
    // over players who are not picking.
    if (state->IsPicked) SetPickTimes(*state, Now());
}

void SharedStateController::OnFightReady(std::int32_t playerId) {
    SharedPlayerStateInfo* state = StateOf(playerId, "FightReady");
    if (state == nullptr) return;
    state->IsReadyForFight = true;
    // With the pick flag down the tick leaves this player alone, so the timer stays at the 0 set
    // next.
    state->IsPicked = false;
    state->PickTimer = 0;
}

void SharedStateController::OnSquadUpdate(const Payloads::SquadUpdateData& data) {
    SharedPlayerStateInfo* state = StateOf(data.PlayerId, "SquadUpdate");
    if (state == nullptr) return;
    auto inUpdate = [&data](std::int32_t uniqId) {
        return std::any_of(data.Squad.begin(), data.Squad.end(),
                           [uniqId](const Payloads::SquadUnitInfo& unit) { return unit.UniqId == uniqId; });
    };
    // A placed card leaves the shop; a sold unit comes back to it under its unique id.
    auto& shop = state->ShopCards;
    // With 701 in the shop, 702 in the old squad and an update holding 701, this step takes 701
    // out of the shop and the loop below puts 702 back in.
    shop.erase(std::remove_if(shop.begin(), shop.end(),
                              [&](const Payloads::ShopCard& card) { return inUpdate(card.UniqId); }),
               shop.end());
    for (const auto& unit : state->SquadInfo) {
        if (!inUpdate(unit.UniqId)) shop.emplace_back(unit.UniqId, unit.CardUnitId, unit.LevelIndex);
    }
    state->NextUniqId = NextUniq(state->NextUniqId, data.Squad);
    state->LastSummons = data.Summons;
    // Replaced last, because the loop above compares the former squad with the update.
    state->SquadInfo.assign(data.Squad.begin(), data.Squad.end());
}

void SharedStateController::OnPreparationFinished() {
    // With the flag down, the next start message counts as the first of its round, even if the
    // round index is the same.
    _deps.State.IsPreparation = false;
    _deps.State.PrepareTimer = 0;
}

void SharedStateController::OnBattleUnitsReady() {
    Payloads::SharedState& shared = _deps.State;
    const std::int32_t now = Now();
    const float reveal = _deps.OpponentAnimationDuration ? _deps.OpponentAnimationDuration() : 0.0f;
    // The reveal animation lengthens the fight clock and the frame total alike: 60 s plus a reveal
    // of 2 s at 10000 finishes at 72000.
    shared.FightTimer = _deps.Context.GetFightDuration(shared.RoundIndex) + reveal;
    shared.StartFightTime = now;
    shared.FinishFightTime = After(now, shared.FightTimer);
    shared.TotalFightFrames = _deps.Context.GetFrames(shared.FightTimer);
    // Lets the tick count the fight down until the round's finish clears it.
    shared.WaitForRoundFinish = true;
}

void SharedStateController::OnRoundFightStarted() { _deps.State.StartRoundFightTime = _deps.Context.StartRoundFightTime; }

void SharedStateController::OnRoundFinished(const Payloads::PlayerEndRoundData& data) {
    _deps.State.WaitForRoundFinish = false;
    _deps.State.RoundHistory.assign(data.RoundHistory.begin(), data.RoundHistory.end());
}

// Unlike disposal this leaves the alive flag up, so a loss report still under way can deliver its
// reply.
void SharedStateController::OnBattleFinish() {
    _finished = true;
    _disposable.Dispose();
}

void SharedStateController::Tick() {
    Payloads::SharedState& shared = _deps.State;
    if (!shared.IsPreparation && !shared.WaitForRoundFinish) return;
    const std::int32_t now = Now();
    if (shared.IsPreparation) {
        // Worked out from the stamps each time and not lowered by the frame time, so skipped or
        // uneven frames add no drift.
        shared.PrepareTimer = RemainingSeconds(shared.StartRoundTime, shared.FinishRoundPrepareTime, now);
        for (auto& state : shared.States) {
            if (!state.IsPicked) continue;
            state.PickTimer = RemainingSeconds(state.StartPickedTime, state.FinishPickedTime, now);
            // With 8 s of preparation left and 20 s of pick, the pick is cut to 8 and stamped
            // anew, so both run out together.
            if (state.PickTimer > shared.PrepareTimer) {
                // A turn never outlasts the preparation.
                state.PickTimer = shared.PrepareTimer;
                SetPickTimes(state, now);
            }
        }
        // Preparation comes before the fight: while its flag is up the fight timer does not move,
        // even if a round finish is awaited.
        return;
    }
    shared.FightTimer = RemainingSeconds(shared.StartFightTime, shared.FinishFightTime, now);
}

// ---- the limits

void SharedStateController::OnBattleFocusChanged(bool focus) {
    // A tutorial or a finished battle has no background limit and announces no focus changes.
    if (_finished || _deps.Context.IsTutorialFight) return;
    const Logic::Player* self = _deps.Teams.Self;
    if (self == nullptr) return;
    if (!focus) {
        _lastUnfocusTime = RealNow();
    } else if (RealNow() - _lastUnfocusTime >= MaxBackgroundSeconds) {
        // A return after the limit ends here, so the other players get no focus event for it.
        OnBackgroundTimeLimitReached();
        return;
    }
    Streams::Raise(NetGlobalEvent::PlayerFocusChanged, Payloads::PlayerFocusChangedData::Create(self->PlayerId, focus));
}

void SharedStateController::OnPlayerFocusChanged(const Payloads::PlayerFocusChangedData& data) {
    // The gate lets only a battle player's own focus through; before the teams exist there is
    // no state to take it.
    SharedPlayerStateInfo* state = StateOf(data.PlayerId, "PlayerFocusChanged");
    if (state == nullptr) return;
    state->Focus = data.Focus;
    if (!data.Focus) {
        // Counted for whichever player lost focus, so each client keeps the count of all the
        // players it has a state for.
        state->CollapseCount -= 1;
        state->CollapseTimer = CollapseSeconds;
    }
    // Outside an online room the state is still updated, but nothing is shown, reported or sent.
    if (!_deps.IsOnlineInRoom || !_deps.IsOnlineInRoom()) return;
    if (_deps.Teams.IsSelf(data.PlayerId)) {
        // Checked on losing focus as well as on regaining it: with a limit of 3 the third loss
        // brings the count to 0 and reports at once.
        if (state->CollapseCount <= 0) {
            OnCollapseLimitReachedDetected();
        } else if (data.Focus) {
            const std::string text = _deps.CollapseText ? _deps.CollapseText(_deps.CollapseLimit, state->CollapseCount)
                                                        : std::string("battle_collapse");
            Streams::Raise(UiEvent::ShowNotification, text);
        }
        return;
    }
    // Another player who returns may have missed events, so the relay master sends them the whole
    // state; the own player has left this method above.
    if (data.Focus && _deps.IsRelayMaster && _deps.IsRelayMaster()) {
        if (const Logic::Player* player = _deps.Teams.GetPlayer(data.PlayerId)) {
            player->Send(Payloads::ResetSharedStateData::Create(_deps.State));
        }
    }
}

// Reports a defeat, from the full statistics when there are some and otherwise with just the mode
// and the result. The success callback may be empty.
void SharedStateController::SendLoss(std::function<void()> onSuccess) {
    Modules::ServerConnection::Commands::FightFinishReport report;
    if (_deps.Statistics != nullptr) {
        // Set before the report is built from these statistics.
        _deps.Statistics->IsWinner = false;
        report = FightFinishReportOf(*_deps.Statistics, _deps.Teams);
    } else {
        report.IsCoop = _deps.Context.IsCoop();
        report.IsWinner = false;
    }
    // The reply may come after this object has gone, so the callbacks hold the flag weakly and
    // check both that it exists and that it is still true.
    std::weak_ptr<bool> alive = _alive;
    SendFightFinish(
        _deps.FinishGuard, report,
        [alive, onSuccess = std::move(onSuccess)](const Amf&) {
            if (!alive.expired() && *alive.lock() && onSuccess) onSuccess();
        },
        [alive](const std::string&) {
            if (!alive.expired() && *alive.lock()) Streams::Raise(UiEvent::BattleUnhandledError);
        });
}

void SharedStateController::OnBackgroundTimeLimitReached() {
    Platform::Log::Info("#logic# OnBackgroundTimeLimitReached");
    // Raised before the report is sent, so the UI hears of the limit whatever the reply; the
    // collapse limit is raised only after a successful one.
    Streams::Raise(UiEvent::BattleBackgroundTimeLimitReached);
    SendLoss({});
}

void SharedStateController::OnCollapseLimitReachedDetected() {
    // The count stays at or below 0, so later focus changes of the own player lead here again; the
    // flag keeps them from sending another report.
    if (_collapseLimitReached) return;
    _collapseLimitReached = true;
    Platform::Log::Info("#logic# OnCollapseLimitReached");
    SendLoss([] { Streams::Raise(UiEvent::CollapseLimitReached); });
}

}  // namespace ORV::Battle::Controllers
