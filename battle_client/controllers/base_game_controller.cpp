/*
 * Drives the rounds of a battle. Every client follows round starts, round ends and the battle's
 * end, while one with authority also decides them. Activate gives that authority, either at the
 * start or as a take-over from a SharedState, and Deactivate takes it away. A fight opens with
 * OnBattleUnitsReady and closes in FinishRound, by time, a fallen castle or an abort; after a
 * pause FinishRoundDelayed starts the next round or finishes the battle. _isActivated and
 * _waitForRoundFinish guard these steps, so late timers and repeated triggers do nothing.
 */
#include "battle_client/controllers/base_game_controller.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle/results/logic_utils.h"
#include "battle/stats/statistic_manager.h"
#include "battle_client/controllers/fight_commands.h"
#include "battle_client/controllers/fight_finish_guard.h"
#include "battle_client/controllers/player_controller.h"
#include "core/events/streams.h"
#include "data/tutorial/tutorial_enums.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

using Logic::Team;
using Logic::WinnerType;
using Modules::Streams::Core::Streams;
using Payloads::PlayerBattleFinishData;
using Payloads::PlayerEndRoundData;
using Payloads::PlayerStartRoundData;

// Rounds down, so a damaged castle does not count as full: 299 of 300 gives 99, and 1 of 300 gives
// 0. A full value of 0 gives 0 instead of a division by zero.
std::int32_t CastlePercent(std::int32_t hp, std::int32_t fullHp) {
    if (fullHp == 0) return 0;
    return static_cast<std::int32_t>(std::floor(static_cast<double>(hp) / static_cast<double>(fullHp) * 100.0));
}

BaseGameController::BaseGameController(GameControllerDeps deps) : _deps(std::move(deps)) {}

BaseGameController::~BaseGameController() { Dispose(); }

Logic::Player* BaseGameController::Self() const { return _deps.Teams.Self; }

// Logs and returns null for an unknown id, so every caller has to check the result; `where` only
// tells the log who asked.
Logic::Player* BaseGameController::FindPlayer(std::int32_t playerId, const char* where) const {
    Logic::Player* player = _deps.Teams.GetPlayer(playerId);
    if (player == nullptr) {
        Platform::Log::Error("#logic# " + std::string(where) + ": no player " + std::to_string(playerId));
    }
    return player;
}

void BaseGameController::Initialize() {
    // These subscriptions last until Dispose, with or without authority. FinishIntro only leaves a
    // mark here, which a later take-over reads to learn that the intro has already ended; the
    // handler that starts a round on it belongs to SubscribeAuthority.
    Streams::AddRange(
        _disposable,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerReadyData>>(
            NetGlobalEvent::PlayerReady,
            [this](const std::shared_ptr<Payloads::PlayerReadyData>& data) {
                if (data) OnPlayerReady(*data);
            }),
        Streams::Subscribe<std::vector<Logic::UnitHandle>>(
            SyncEvent::BattleUnitsReady, [this](const std::vector<Logic::UnitHandle>& units) { OnBattleUnitsReady(units); }),
        Streams::Subscribe<std::shared_ptr<PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this](const std::shared_ptr<PlayerStartRoundData>& data) {
                if (data) OnRoundStarted(*data);
            }),
        Streams::Subscribe(UiEvent::FinishIntro, [this] { _isBattleIntroFinished = true; }),
        Streams::Subscribe<std::shared_ptr<PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [this](const std::shared_ptr<PlayerEndRoundData>& data) {
                if (data) OnRoundFinished(*data);
            }),
        Streams::Subscribe<std::shared_ptr<PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish,
            [this](const std::shared_ptr<PlayerBattleFinishData>& data) {
                if (data) OnBattleFinish(*data);
            }),
        Streams::Subscribe(UiEvent::DebugWinFight, [this] { FinishBattle(WinnerType::Blue); }),
        Streams::Subscribe(UiEvent::DebugLoseFight, [this] { FinishBattle(WinnerType::Red); }));
}

void BaseGameController::Dispose() {
    // The destructor calls Dispose too, so a second call has to do nothing. The shared _alive flag
    // goes false before the rest is torn down, because the reply to the finish report can come
    // later and its callback looks at that flag before it uses this object.
    if (_disposed) return;
    _disposed = true;
    *_alive = false;
    EndGame();
    StopModeTimers();
    _deps.Teams.Dispose();
    _activeDisposable.Dispose();
    _disposable.Dispose();
    _prepareSubscription.Dispose();
    _finishRoundDisposable.Dispose();
    _pauseTimer.Stop();
    Platform::Log::Info("BaseGameController disposed");
}

// The index is held both here and in the context; changing it through this method keeps the two
// equal.
void BaseGameController::SetRoundIndex(std::int32_t index) {
    _roundIndex = index;
    _deps.Context.Round.Index = index;
}

// ---- gathering and start

void BaseGameController::OnPlayerReady(const Payloads::PlayerReadyData& data) {
    if (static_cast<std::int32_t>(_deps.Manager.Players.size()) >= PlayersMax()) return;
    _deps.Teams.AddPlayer(data);
    // Equality starts the battle when the last expected player has been added, and not for one
    // added beyond that number.
    if (static_cast<std::int32_t>(_deps.Manager.Players.size()) == _deps.Context.RoomInfo.AlivePlayersCount()) {
        BattleReady();
    }
}

void BaseGameController::StartBattle(const std::vector<Payloads::MobData>& mobs) {
    // A take-over before the start has authority already.
    if (!_isActivated) Activate(nullptr);
    // Each player gets a message object of its own, because the opponent's name and record and the
    // card list differ from seat to seat.
    for (const auto& owned : _deps.Manager.Players) {
        Logic::Player& player = *owned;
        const Logic::OpponentInfo opponent = _deps.Teams.GetOpponentInfo(player);
        auto data = std::make_shared<Payloads::PlayerStartBattleData>();
        data->Id = player.PlayerId;
        data->OpponentFightCount = opponent.FightsCount;
        data->OpponentWinCount = opponent.WinsCount;
        for (const auto& card : player.Deck) data->CardIds.push_back(card.CardId);
        data->Mobs = mobs;
        data->OpponentNick = opponent.Nick;
        data->CastleLevel = player.CastleLevel;
        player.Send(data);
    }
}

void BaseGameController::SendFightStarted(Logic::FightMode mode, const Logic::Player* opponent,
                                          const std::vector<Payloads::MobData>& mobs) {
    // The qualified name is needed: without it the lookup would find this member function instead
    // of the free one.
    Controllers::SendFightStarted(FightStartReportOf(mode, _deps.DeckIndex, opponent, mobs));
}

// ---- activation

void BaseGameController::Activate(const Payloads::SharedState* state) {
    // A second activation would subscribe every request handler twice, and a single purchase would
    // then be carried out twice.
    if (_isActivated) {
        Platform::Log::Warning("#logic# BaseGameController already activated");
        return;
    }
    _isActivated = true;
    // These only note which step has to follow. The step itself waits until the state is restored
    // and the master's handlers are subscribed.
    bool runRoundStep = false;
    bool continuePause = false;
    bool preparationOver = false;
    if (state != nullptr) {
        // The intro has ended but no round start ever arrived, so the earlier master left in
        // between. The FinishIntro event that would start the first round is already past and has
        // to be made up for here.
        const bool needStartFirstRound = _isBattleIntroFinished && !_isStartRoundDataReceived;
        // _isWaitingForNextRound is true from a round's end until the next round's start message,
        // which is the pause between rounds.
        const bool needStartRound = needStartFirstRound || _isWaitingForNextRound;
        nlohmann::json text;
        state->ToJson(text);
        Platform::Log::Info(std::string("#logic# activate with needStartFirstRound: ") +
                            (needStartFirstRound ? "True" : "False") + ", needStartRound: " +
                            (needStartRound ? "True" : "False") + ",  SharedState = " + text.dump(2));
        SetRoundIndex(state->RoundIndex);
        _totalFightFrames = state->TotalFightFrames;
        _waitForRoundFinish = state->WaitForRoundFinish;
        _winHistory = state->RoundHistory;
        // A client that computed the fight itself knows when it began; a copy without the mark
        // would put the fight's start at the clock's zero and stop its frames.
        if (state->StartRoundFightTime != 0) _deps.Context.StartRoundFightTime = state->StartRoundFightTime;
        // The remaining time matters only while the preparation is still running; once a fight is
        // on, its end comes from frames and castles.
        if (!_waitForRoundFinish && state->PrepareTimer > 0) ArmPrepareTimer(state->PrepareTimer);
        // A master that died after its preparation's time ran out never sent the preparation's
        // end; with no time left to arm, the preparation would never end.
        preparationOver = !_waitForRoundFinish && state->IsPreparation && state->PrepareTimer <= 0;
        for (const auto& saved : state->States) {
            Logic::Player* player = FindPlayer(saved.PlayerId, "activate");
            // A seat this client does not know has been logged by FindPlayer; the other seats are
            // still restored.
            if (player == nullptr) continue;
            player->NextUniqIndex = saved.NextUniqId;
            player->IsReadyForFight = saved.IsReadyForFight;
            player->IsPicked = saved.IsPicked;
            player->ShopData.Cards.clear();
            if (needStartFirstRound) {
                player->Summons.Value(0);
            } else {
                player->Summons.Value(static_cast<std::int32_t>(saved.ShopCards.size()));
                player->ShopData.Cards = saved.ShopCards;
            }
            if (player->Summons.Value() < 0) {
                Platform::Log::Error("Summons incorrect in player state #" + std::to_string(player->PlayerId));
            }
        }
        runRoundStep = needStartRound;
        // A take-over in the pause after a round goes on from that round's end: the next index,
        // or the battle's end when the round decided it.
        continuePause = !needStartFirstRound && _isWaitingForNextRound;
    }
    // Comes before the steps below, so that requests set off by them find their handlers.
    SubscribeAuthority();
    if (runRoundStep) {
        if (continuePause) {
            // Moves the index on by itself. If the state was saved with index 1, the battle goes
            // on with round 2 or ends; calling StartRound directly would play round 1 again.
            FinishRoundDelayed();
        } else {
            StartRound();
        }
    } else if (state != nullptr && _waitForRoundFinish) {
        // The fight is under way, so the triggers that end it have to be armed on this client as
        // well.
        RoundPrepareFinishSubscribe();
        // A castle that fell before the take-over is not raised again: the round ends now.
        const auto fallen = [](std::int32_t hp, std::int32_t full) { return full > 0 && hp <= 0; };
        // A full value of 0 means the castle has not been set up, so its 0 hit points are no
        // defeat. If one of the triggers has ended the round already, FinishRound returns at its
        // guard.
        if (fallen(_deps.Player.CastleHp.Value(), _deps.Player.FullCastleHp.Value()) ||
            fallen(_deps.Player.OpponentCastleHp.Value(), _deps.Player.FullOpponentCastleHp.Value())) {
            FinishRound();
        }
    } else if (preparationOver) {
        Platform::Log::Info("#logic# the preparation's time ran out before the take-over");
        RoundPrepareFinish();
    }
    Platform::Log::Info("#logic# BaseGameController activated");
}

void BaseGameController::SubscribeAuthority() {
    // Requests that only the client with authority may carry out. They are kept apart from the
    // lasting subscriptions so that Deactivate can drop them alone.
    Streams::AddRange(
        _activeDisposable,
        Streams::Subscribe<std::shared_ptr<Payloads::BuyCardUnitData>>(
            NetMasterEvent::BuyCardUnit,
            [this](const std::shared_ptr<Payloads::BuyCardUnitData>& data) {
                if (!data) return;
                if (Logic::Player* player = FindPlayer(data->PlayerId, "buy")) player->OnBuyCardUnit(data->CardId);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::SellCardUnitData>>(
            NetMasterEvent::SellCardUnit,
            [this](const std::shared_ptr<Payloads::SellCardUnitData>& data) {
                if (!data) return;
                if (Logic::Player* player = FindPlayer(data->PlayerId, "sell")) player->OnSellCardUnit(data->ShopCard);
            }),
        Streams::Subscribe<std::int32_t>(NetGlobalEvent::FightReady, [this](const std::int32_t& id) { OnFightReady(id); }),
        Streams::Subscribe<std::int32_t>(NetMasterEvent::FightNotReady,
                                         [this](const std::int32_t& id) { OnFightNotReady(id); }),
        Streams::Subscribe(UiEvent::FinishIntro, [this] { StartRound(); }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerPickedData>>(
            NetGlobalEvent::PlayerPicked, [this](const std::shared_ptr<Payloads::PlayerPickedData>& data) {
                if (!data) return;
                if (Logic::Player* player = FindPlayer(data->PlayerId, "picked")) player->IsPicked = data->IsPicked;
            }));
}

void BaseGameController::Deactivate() {
    _isActivated = false;
    // Clear and not Dispose, because a later Activate adds its subscriptions to the same
    // container.
    _activeDisposable.Clear();
    // Whatever this client armed as the master stops with its authority.
    StopPrepareTimer();
    StopModeTimers();
    _finishRoundDisposable.Dispose();
    _pauseTimer.Stop();
    _pauseArmed = false;
    Platform::Log::Info("#logic# BaseGameController deactivated");
}

void BaseGameController::BotActivated() {
    if (_deps.Statistics != nullptr) _deps.Statistics->LogBotReplace();
}

// ---- preparation

void BaseGameController::ArmPrepareTimer(float seconds) {
    // The flag mirrors whether a preparation timer is pending; it is lowered both when the timer
    // fires and when it is stopped.
    _prepareArmed = true;
    _prepareSubscription = _prepareTimer.OnComplete(seconds).Subscribe([this](const Platform::Reactive::Unit&) {
        // Flag and subscription are cleared before the preparation is ended, so the next step does
        // not see a timer that has already fired. The authority check covers a client that lost
        // its role meanwhile.
        _prepareArmed = false;
        _prepareSubscription.Dispose();
        if (_isActivated) RoundPrepareFinish();
    });
}

void BaseGameController::StopPrepareTimer() {
    _prepareTimer.Stop();
    _prepareSubscription.Dispose();
    _prepareArmed = false;
}

void BaseGameController::PrepareSeat(Logic::Player& player, bool ownSide) {
    // Read before Summons is overwritten below: the round's starting amount is worked out from
    // what the player still holds and how many of the player's units are alive.
    Logic::SummonSeat seat{player.Team, player.CoopOrder, player.Summons.Value(),
                           _deps.Manager.GetAlivePlayerUnitsCount(player)};
    player.Summons.Value(ownSide ? _deps.Context.GetPlayerStartRoundSummons(_roundIndex, seat)
                                 : _deps.Context.GetOpponentStartRoundSummons(_roundIndex, seat));
    player.CastleHp.Value(ownSide ? _deps.Context.GetPlayerCastleHp(_roundIndex)
                                  : _deps.Context.GetOpponentCastleHp(_roundIndex));
    player.IsReadyForFight = false;
    // Null when no sequence function is set; the shop is filled in either case.
    const std::vector<Payloads::ShopCard>* sequence =
        _deps.SummonSequence ? _deps.SummonSequence(_roundIndex, player) : nullptr;
    player.FillBattleShop(sequence, _deps.Engine);
}

void BaseGameController::OnFightNotReady(std::int32_t playerId) {
    // Once everyone is ready the fight is settled and a withdrawal comes too late. With no players
    // at all, all_of is true and the call ends here as well.
    const bool allReady = std::all_of(_deps.Manager.Players.begin(), _deps.Manager.Players.end(),
                                      [](const auto& player) { return player->IsReadyForFight; });
    if (allReady) return;
    if (Logic::Player* player = FindPlayer(playerId, "fight not ready")) player->IsReadyForFight = false;
}

void BaseGameController::RoundPrepareFinishSubscribe() {
    _roundEndArmed = true;
    // Shared by both castles. A value of 0 or less asks for the round's end, and FinishRound
    // itself decides whether a fight is on.
    auto atZero = [this](const std::int32_t& hp) {
        if (hp <= 0) FinishRound();
    };
    _roundDisposable.Add(_deps.Player.CastleHp.Subscribe(atZero));
    _roundDisposable.Add(_deps.Player.OpponentCastleHp.Subscribe(atZero));
    _roundDisposable.Add(Streams::Subscribe(ServerEvent::AbortBattleRound, [this] { FinishRound(); }));
}

void BaseGameController::DropRoundEndTriggers() {
    // Emptied but kept usable, since the next fight arms its triggers in the same container.
    _roundDisposable.Clear();
    _roundEndArmed = false;
}

// ---- fight and judging

void BaseGameController::OnBattleUnitsReady(const std::vector<Logic::UnitHandle>& units) {
    // The opponent's reveal is added to the fight's time so that it does not shorten the fight: 30
    // s with a reveal of 1.5 s gives the frames of 31.5 s.
    const float reveal = _deps.OpponentAnimationDuration ? _deps.OpponentAnimationDuration() : 0.0f;
    _totalFightFrames = _deps.Context.GetFrames(_deps.Context.GetFightDuration(_roundIndex) + reveal);
    // Set with or without authority; Tick and FinishRound act on it only where this client is
    // active.
    _waitForRoundFinish = true;
    if (_deps.Statistics != nullptr) _deps.Statistics->LogRoundPrepareFinished(_statRoundIndex, units);
}

void BaseGameController::Tick() {
    if (!_isActivated || !_waitForRoundFinish) return;
    // The round closes DropRoundFrames before its full length: with 1800 frames and 30 to drop, at
    // frame 1770. The comparison is not for equality, so a frame counter that jumps past that
    // point still ends the round.
    if (_deps.Context.Round.Frame >= _totalFightFrames - _deps.Context.DropRoundFrames) FinishRound();
}

void BaseGameController::FinishRound() {
    // Time, either castle, an abort and a take-over can all ask for the same end. The first lowers
    // _waitForRoundFinish and the rest stop here, so a round is judged and paid out once.
    if (!_isActivated || !_waitForRoundFinish) return;
    _waitForRoundFinish = false;
    if (_deps.ClearOpponentAnimations) _deps.ClearOpponentAnimations();

    // Castles are compared by the share they have left, not by raw hit points: 300 of 400 is 75
    // and beats 500 of 1000, which is 50.
    const std::int32_t own = CastlePercent(_deps.Player.CastleHp.Value(), _deps.Player.FullCastleHp.Value());
    const std::int32_t other =
        CastlePercent(_deps.Player.OpponentCastleHp.Value(), _deps.Player.FullOpponentCastleHp.Value());
    // GetWinnerType is given blue first and red second, while the values above are own and other,
    // so they are swapped on a red client. Without a Self the own side counts as blue.
    const bool selfBlue = Self() == nullptr || Self()->Team == Team::Blue;
    const WinnerType winner = Logic::LogicUtils::GetWinnerType(selfBlue ? own : other, selfBlue ? other : own);
    _winHistory.push_back(winner);
    DropRoundEndTriggers();

    // The hit points of the mobs still listed go out with the round's result, and SyncMobs on the
    // receiving clients brings theirs into line. Without a mobs manager the list stays empty.
    std::vector<Payloads::EndRoundMobData> mobs;
    if (_deps.Mobs != nullptr) {
        std::string line = "#mob# [R:" + std::to_string(_roundIndex) + "] Mobs(" +
                           std::to_string(_deps.Mobs->Mobs.size()) + "):\n";
        for (auto handle : _deps.Mobs->Mobs) {
            const Logic::BattleUnit* mob = _deps.Manager.Get(handle);
            if (mob == nullptr) continue;
            line += "\tMob " + mob->View().GetCode() + " " + mob->LogicCoords.ToString() + ": HP=" +
                    std::to_string(mob->Hp) + "/" + std::to_string(mob->FullHp()) + "\n";
            mobs.emplace_back(mob->UniqId, mob->Hp);
        }
        Platform::Log::Info(line);
    }
    for (const auto& owned : _deps.Manager.Players) {
        Logic::Player& player = *owned;
        const bool isWinner = Logic::LogicUtils::IsWinner(winner, player);
        // The summons for the round's result are added to what the player has left, and a loser's
        // amount is asked for as well.
        player.Summons.Value(player.Summons.Value() + _deps.Context.GetFinishRoundSummons(isWinner, _roundIndex, false));
        player.RoundFinished();
        // Winner and loser are two separate flags because a draw is neither: Nobody sends false
        // and false, while a blue win sends red false and true.
        player.Send(PlayerEndRoundData::Create(isWinner, winner != WinnerType::Nobody && !isWinner, _winHistory, mobs,
                                               _deps.Context.Round.Frame));
    }
    _pauseArmed = true;
    // The index still names the finished round during the pause. If authority is lost meanwhile,
    // Deactivate stops this timer, and the client that takes over goes on through Activate.
    _finishRoundDisposable = _pauseTimer.OnComplete(RoundPauseSeconds).Subscribe([this](const Platform::Reactive::Unit&) {
        _pauseArmed = false;
        _finishRoundDisposable.Dispose();
        FinishRoundDelayed();
    });
}

void BaseGameController::FinishRoundDelayed() {
    // EndGame does not stop the pause timer, so it can still fire after the battle has ended; this
    // check makes it harmless.
    if (!_isActivated) return;
    // Moved on before the limit is tested. Counting from 0 with a limit of 5, the fifth round
    // turns 4 into 5, and 5 < 5 ends the battle.
    SetRoundIndex(_roundIndex + 1);
    std::int32_t blue = 0;
    std::int32_t red = 0;
    std::int32_t draws = 0;
    for (WinnerType round : _winHistory) {
        if (round == WinnerType::Blue) ++blue;
        else if (round == WinnerType::Red) ++red;
        else ++draws;
    }
    const std::int32_t wins = _deps.WinRoundsCount;
    // A draw counts towards both sides' goal. With 3 wins needed, two blue wins and one draw make
    // 2 + 1 = 3 and end the battle. One win each and two draws end it too, and the winner is then
    // judged from equal scores.
    const bool goesOn = blue < wins && red < wins && blue + draws < wins && red + draws < wins &&
                        _roundIndex < _deps.Context.GeMaxRoundsCount();
    if (goesOn) {
        StartRound();
    } else {
        FinishBattle(Logic::LogicUtils::GetWinnerType(blue, red));
    }
}

void BaseGameController::FinishBattle(WinnerType winner) {
    for (const auto& owned : _deps.Manager.Players) {
        Logic::Player& player = *owned;
        player.IsWinner = Logic::LogicUtils::IsWinner(winner, player);
        player.Send(PlayerBattleFinishData::Create(_winHistory, player.IsWinner, _deps.Teams.GetOpponentInfo(player).Nick,
                                                   winner));
    }
    // Has to come last: it empties _winHistory, which the messages above carry.
    EndGame();
}

void BaseGameController::EndGame() {
    // Reached from FinishBattle, OnBattleFinish and Dispose, often more than once in a battle, so
    // each step here must bear repeating. The lasting subscriptions stay until Dispose.
    StopPrepareTimer();
    _isActivated = false;
    _waitForRoundFinish = false;
    _winHistory.clear();
    DropRoundEndTriggers();
}

// ---- every client

void BaseGameController::OnRoundStarted(const PlayerStartRoundData& data) {
    // Start messages are addressed to single players; only this client's own one moves its state,
    // so a round is counted once.
    if (!_deps.Teams.IsSelf(data.PlayerId)) return;
    // Every client follows the master's round, so that a take-over goes on from it.
    SetRoundIndex(data.RoundIndex);
    // Together these tell a later take-over that the first round has begun and that no pause is
    // running.
    _isStartRoundDataReceived = true;
    _isWaitingForNextRound = false;
    if (_deps.ClearOpponentAnimations) _deps.ClearOpponentAnimations();
    // Kept apart from _roundIndex, which the master moves on after the pause; statistics go on
    // naming the round last started.
    _statRoundIndex = data.RoundIndex;
    if (_deps.Statistics != nullptr) {
        _deps.Statistics->SetRoundIndex(data.RoundIndex);
        _deps.Statistics->LogRoundStarted();
    }
}

void BaseGameController::OnRoundFinished(const PlayerEndRoundData& data) {
    _isWaitingForNextRound = true;
    SyncMobs(data.Mobs);
    if (_deps.Statistics != nullptr && Self() != nullptr) {
        const auto opponents = _deps.Teams.GetOpponents();
        // The first of the two opponent slots can be empty, so the second is tried; with neither,
        // the id logged is 0.
        const Logic::Player* first = opponents[0] != nullptr ? opponents[0] : opponents[1];
        _deps.Statistics->LogRoundFinished(*Self(), _statRoundIndex, data, first != nullptr ? first->PlayerId : 0);
    }
}

void BaseGameController::SyncMobs(const std::vector<Payloads::EndRoundMobData>& mobs) {
    if (_deps.Mobs == nullptr) return;
    // The received list decides who is alive. A living mob in it takes over its hit points, a
    // living one not in it is removed, and a dead one in it is brought back.
    auto entry = [&mobs](std::int32_t uniqId) -> const Payloads::EndRoundMobData* {
        for (const auto& mob : mobs) {
            if (mob.Id == uniqId) return &mob;
        }
        return nullptr;
    };
    auto& living = _deps.Mobs->Mobs;
    // Goes backwards because entries are erased on the way, which shifts only those already
    // visited. Testing before the decrement also keeps the unsigned index from wrapping: a size of
    // 3 visits 2, 1, 0.
    for (std::size_t i = living.size(); i-- > 0;) {
        Logic::BattleUnit* mob = _deps.Manager.Get(living[i]);
        if (mob == nullptr) continue;
        if (const auto* found = entry(mob->UniqId)) {
            if (found->Hp != mob->Hp) {
                Platform::Log::Warning("#mob# Sync " + mob->View().GetCode() + " hp: " + std::to_string(mob->Hp) +
                                       " -> " + std::to_string(found->Hp));
                mob->Hp = found->Hp;
            }
        } else {
            Platform::Log::Warning("#mob# Remove dead mob " + mob->View().GetCode());
            // Copied before the erase, because the manager's list still has to be searched for it
            // afterwards.
            const auto handle = living[i];
            mob->Dispose();
            living.erase(living.begin() + static_cast<std::ptrdiff_t>(i));
            auto& units = _deps.Manager.Units;
            units.erase(std::remove(units.begin(), units.end(), handle), units.end());
        }
    }
    // Runs after the living mobs, so one restored here is not checked a second time. Restored mobs
    // go to the end of both lists, the last of the dead first.
    auto& dead = _deps.Mobs->DeadMobs;
    for (std::size_t i = dead.size(); i-- > 0;) {
        Logic::BattleUnit* mob = _deps.Manager.Get(dead[i]);
        if (mob == nullptr) continue;
        if (const auto* found = entry(mob->UniqId)) {
            Platform::Log::Warning("#mob# Restore dead mob " + mob->View().GetCode());
            // The hit points are put back before the state change and Restore, so that neither
            // meets the mob with its old value.
            mob->Hp = found->Hp;
            mob->SetState(Logic::BattleUnitStatesE::Idle, _deps.Context.Round.Frame);
            mob->Restore();
            living.push_back(dead[i]);
            _deps.Manager.Units.push_back(dead[i]);
        } else {
            mob->Dispose();
        }
    }
    // By now each mob that could be found is either back among the living or disposed, so no
    // handle is carried into the next round.
    dead.clear();
}

void BaseGameController::OnBattleFinish(const PlayerBattleFinishData& data) {
    // A repeated message must not log the battle or send its report again.
    if (_battleFinishReceived) return;
    _battleFinishReceived = true;
    if (Logic::Player* self = Self()) {
        self->IsWinner = data.IsBattleWinner;
        for (const auto& owned : _deps.Manager.Players) {
            if (owned.get() == self) continue;
            owned->IsWinner = owned->Team == self->Team ? data.IsBattleWinner : !data.IsBattleWinner;
        }
    }
    Modules::ServerConnection::Commands::FightFinishReport report;
    if (_deps.Statistics != nullptr) {
        // Logged first, because the report is built from these statistics. Without them it carries
        // only the mode and the result.
        _deps.Statistics->LogBattleFinish(data);
        report = FightFinishReportOf(*_deps.Statistics, _deps.Teams);
    } else {
        report.IsCoop = _deps.Context.IsCoop();
        report.IsWinner = data.IsBattleWinner;
    }
    // The reply arrives after this call has returned, when the reference may no longer be valid,
    // so the callback keeps a copy.
    auto copy = std::make_shared<PlayerBattleFinishData>(data);
    // The weak pointer shows whether the controller still exists and the value behind it whether
    // it was disposed; the success handler needs both to hold.
    std::weak_ptr<bool> alive = _alive;
    SendFightFinish(
        _deps.FinishGuard, report,
        [this, alive, copy](const Amf& reply) {
            if (!alive.expired() && *alive.lock()) OnFightFinishSuccess(*copy, reply);
        },
        [](const std::string&) { Streams::Raise(UiEvent::BattleUnhandledError); });
    Streams::Raise(UiEvent::TutorialNextPhase, ORV::Data::FinishCondition::FightFinish);
    // Not limited to the client with authority: each one that gets the message drops its timers,
    // history and triggers here.
    EndGame();
}

}  // namespace ORV::Battle::Controllers
