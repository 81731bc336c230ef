/*
 * Gathers one battle's figures from two directions: stream subscriptions made in the constructor
 * bring damage, round starts and escapes, while the Log calls mark the milestones. Each milestone
 * stores a game time that a later one subtracts, so the calls must come in battle order: battle
 * start, then round start, preparation end and round end for each round, then battle finish.
 * Damage records take their round from the stream or SetRoundIndex, whereas the round timings use
 * the index passed by the caller. Frame rates accumulate separately and are published only at
 * battle finish.
 */
#include "battle/stats/statistic_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "battle/payloads/global_payloads.h"
#include "battle/players/player.h"
#include "battle/units/battle_unit_records.h"
#include "core/events/net_global_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/tables/cards.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {

namespace {
// A unit without a card is reported as card 0.
std::int32_t CardId(const BattleUnit& unit) { return unit.Card != nullptr ? unit.Card->Id : 0; }
}  // namespace

// The arena and the context are kept by reference and must outlive this object. The handlers
// capture this, which is why the class cannot be copied and the destructor disposes the
// subscriptions.
StatisticManager::StatisticManager(const Logic::BattleContext& battleContext, const UnitArena& units,
                                   std::int32_t selfId, std::function<float()> gameTime)
    : BattleContext(battleContext), _units(units), _selfId(selfId), _gameTime(std::move(gameTime)) {
    using Modules::Streams::Core::Streams;
    // Without a time source each duration comes out as 0 instead of the call throwing.
    if (!_gameTime) _gameTime = [] { return 0.0F; };
    Streams::Subscribe<BattleUnitDamageInfo>(SyncEvent::BattleUnitDamage,
                                             [this](const BattleUnitDamageInfo& info) { OnBattleUnitDamage(info); })
        .AddTo(_disposable);
    Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
        NetGlobalEvent::RoundStarted,
        [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
            if (data) _roundIndex = data->RoundIndex;
        })
        .AddTo(_disposable);
    Streams::Subscribe(UiEvent::BattleEscape, [this] { IsEscaper = true; }).AddTo(_disposable);
}

StatisticManager::~StatisticManager() { Dispose(); }

void StatisticManager::Dispose() { _disposable.Dispose(); }

void StatisticManager::LogBattleStart(const Player& opponent) {
    IsBotFight = opponent.IsBot;
    // A bot is reported under its ReplaceBotId, not its PlayerId.
    OpponentId = opponent.IsBot ? opponent.ReplaceBotId : opponent.PlayerId;
    OpponentRating = opponent.Rating;
    OpponentRatingMax = opponent.RatingMax;
    _battleStartTime = _gameTime();
}

void StatisticManager::LogRoundStarted() { _prepareStartTime = _gameTime(); }

// Negative indexes land in entry 0, and an index past the end grows the list: index 5 on the
// initial five entries makes six. Growing may move the entries, so a returned reference must not
// be kept across another call.
StatisticManager::RoundStats& StatisticManager::RoundAt(std::int32_t roundIndex) {
    const auto index = static_cast<std::size_t>(std::max(0, roundIndex));
    if (index >= Rounds.size()) Rounds.resize(index + 1);
    return Rounds[index];
}

void StatisticManager::LogRoundPrepareFinished(std::int32_t currentRoundIndex, const std::vector<UnitHandle>& battleUnits) {
    // One reading ends the preparation and starts the fight, so the two durations meet without a
    // gap.
    _fightStartTime = _gameTime();
    RoundAt(currentRoundIndex).PrepareDuration = _fightStartTime - _prepareStartTime;
    std::vector<UnitHandle> own;
    for (UnitHandle handle : battleUnits) {
        const BattleUnit* unit = _units.Get(handle);
        // The filter is the side, not the owner, so a teammate's units belong to the squad as
        // well. Handles that no longer resolve are dropped.
        if (unit != nullptr && !unit->IsOpponent) own.push_back(handle);
    }
    LastPlayerSquad = GetUnitsData(own);
}

void StatisticManager::LogRoundFinished(const Player& player, std::int32_t currentRoundIndex,
                                        const Payloads::PlayerEndRoundData& data, std::int32_t opponentId) {
    RoundStats& round = RoundAt(currentRoundIndex);
    // A lost round is credited to the opponentId argument, which need not equal the stored
    // OpponentId.
    round.RoundWinner = data.IsWinner ? player.PlayerId : opponentId;
    round.FightDuration = _gameTime() - _fightStartTime;
    ++RoundsCount;
    if (data.IsWinner) ++WinRoundsCount;
}

void StatisticManager::LogBattleFinish(const Payloads::PlayerBattleFinishData& data) {
    IsWinner = data.IsBattleWinner;
    BattleTotalDuration = _gameTime() - _battleStartTime;
    // Stays at the largest int32 when fewer than five frames were counted. The average is cut to a
    // whole number: a sum of 79 over 6 frames gives 13.
    MinFps = _minFps;
    AverageFps = _fpsCount == 0 ? 0 : static_cast<std::int32_t>(_fpsSum / _fpsCount);
}

std::vector<SquadUnitRecord> StatisticManager::GetUnitsData(const std::vector<UnitHandle>& units) const {
    std::vector<SquadUnitRecord> records;
    records.reserve(units.size());
    for (UnitHandle handle : units) {
        const BattleUnit* unit = _units.Get(handle);
        if (unit == nullptr) continue;
        Coords cell = unit->LogicCoords;
        // Opponent cells are turned to the other side of the field: on 6 columns by 8 rows, row 6,
        // column 1 becomes row 1, column 4.
        if (unit->IsOpponent) cell = cell.Transpose(BattleContext.FieldSize);
        records.push_back({CardId(*unit), unit->OwnerId == _selfId, cell.Col, cell.Row, unit->BuffCount,
                           unit->SummonRoundIndex});
    }
    return records;
}

void StatisticManager::UpdateFramerateStats(float unscaledDeltaTime) {
    // The negated comparison also rejects NaN, which a plain "<= 0" would let through.
    if (!(unscaledDeltaTime > 0) || !std::isfinite(unscaledDeltaTime)) return;
    const float rate = 1.0F / unscaledDeltaTime;
    // 2147483520 is the largest float below 2^31. Converting a float beyond the int32 range is
    // undefined, so very short frames are capped first.
    const auto fps = rate >= 2147483520.0F ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(rate);
    // The counter is read before it is raised, so the fifth counted frame is the first that can
    // set the minimum. The earlier four still enter the average.
    if (fps < _minFps && _fpsCount > 3) _minFps = fps;
    _fpsSum += fps;
    ++_fpsCount;
}

// Both asks and records: a first call for a card in a round returns false and remembers it. Call
// it only when a false answer will be followed by a record.
bool StatisticManager::CastleRecorded(std::int32_t cardId) {
    // The remembered round starts at -1, so it differs from round 0 on the first hit.
    if (_castleRound != _roundIndex) {
        _castleRound = _roundIndex;
        _castleCards.clear();
    }
    if (std::find(_castleCards.begin(), _castleCards.end(), cardId) != _castleCards.end()) return true;
    _castleCards.push_back(cardId);
    return false;
}

// An empty receiver handle means the castle, while a set handle that finds no unit is an error.
// Losses are handled before kills, so a local unit killed by another local unit gives one record.
// A charmed local unit is not ours on either side: killing it with a local unit counts as a kill.
void StatisticManager::OnBattleUnitDamage(const BattleUnitDamageInfo& info) {
    const BattleUnit* attacker = _units.Get(info.Attacker);
    const BattleUnit* receiver = info.Receiver ? _units.Get(info.Receiver) : nullptr;
    if (info.Receiver && receiver == nullptr) {
        Platform::Log::Warning("#stats# Damage names an unknown receiver");
        return;
    }
    if (receiver != nullptr && IsOurs(*receiver)) {
        if (info.HpAfter > 0) return;
        const bool ours = attacker != nullptr && IsOurs(*attacker);
        // The attacker may be missing here, so its card falls back to 0, and its column is read
        // only when it is ours.
        DamagesInfo.push_back({attacker != nullptr ? CardId(*attacker) : 0, CardId(*receiver), ours, false, _roundIndex,
                               ours ? attacker->LogicCoords.Col : receiver->LogicCoords.Col});
        return;
    }
    if (attacker == nullptr) {
        if (info.Attacker) Platform::Log::Warning("#stats# Damage names an unknown attacker");
        return;
    }
    if (!IsOurs(*attacker)) return;
    if (receiver == nullptr) {
        // Remaining health plays no part for a castle: the first hit of each card in a round
        // counts.
        if (CastleRecorded(CardId(*attacker))) return;
        DamagesInfo.push_back({CardId(*attacker), 0, true, true, _roundIndex, attacker->LogicCoords.Col});
        return;
    }
    if (info.HpAfter > 0) return;
    DamagesInfo.push_back({CardId(*attacker), CardId(*receiver), true, false, _roundIndex, attacker->LogicCoords.Col});
}

}  // namespace ORV::Battle::Logic
