/*
 * Plays a bot's turn: it takes cards from the front of the shop, scores the cells of its grid for
 * each, places the unit and announces the squad and its readiness. Init subscribes to the battle
 * events and must come before a turn can run; Activate then lets round starts and picks begin one.
 * The turn is a routine that waits between steps, so its state lives in members: the squad, the
 * field built from it and the damage by column from the last fight. Smiles run as separate delayed
 * routines and are muted from the start of a turn until preparation ends.
 */
#include "battle/bots/bot_behaviour.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/players/player.h"
#include "battle/results/logic_utils.h"
#include "battle/units/battle_unit_records.h"
#include "battle/units/unit_arena.h"
#include "core/events/net_global_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {

namespace {
using Modules::Streams::Core::Streams;
using Platform::Engine::Routine;
}  // namespace

BotBehaviour::BotBehaviour(BotServices services) : _s(std::move(services)) {}

// Subscriptions and routines hold this object, so both must be gone before its members are.
BotBehaviour::~BotBehaviour() { Dispose(); }

std::int32_t BotBehaviour::HalfRows() const { return _s.Context != nullptr ? _s.Context->Rows() / 2 : 0; }
std::int32_t BotBehaviour::Cols() const { return _s.Context != nullptr ? _s.Context->Cols() : 0; }

// The comparison is strict, so a draw of exactly 0 still fails for p = 0, the value used when
// there is no bot row.
bool BotBehaviour::Chance(float p) { return _s.Engine->Value() < p; }

// Keeps the address of the player, which must outlive the subscriptions. These last until Dispose
// rather than Deactivate, so round results and damage are followed even while the bot is inactive
// and are at hand when it is activated later.
void BotBehaviour::Init(std::int32_t botId, Player& player) {
    _botPlayer = &player;
    _botConfig = _s.BotRow ? _s.BotRow(botId) : nullptr;
    Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
        NetGlobalEvent::RoundStarted,
        [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
            if (data) OnRoundStarted(data->PlayerId, data->RoundIndex);
        })
        .AddTo(_disposable);
    Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished, [this] { OnRoundPreparationFinished(); })
        .AddTo(_disposable);
    Streams::Subscribe<std::shared_ptr<Payloads::PlayerPickedData>>(
        NetGlobalEvent::PlayerPicked,
        [this](const std::shared_ptr<Payloads::PlayerPickedData>& data) {
            if (data) OnPlayerPicked(data->PlayerId, data->IsPicked);
        })
        .AddTo(_disposable);
    Streams::Subscribe<BattleUnitDamageInfo>(SyncEvent::BattleUnitDamage,
                                             [this](const BattleUnitDamageInfo& info) { OnBattleUnitDamaged(info); })
        .AddTo(_disposable);
}

// A second call while active returns before the squad is copied. A null squad keeps the units
// already held. No turn is started here: that is left to the next round start or pick.
void BotBehaviour::Activate(const std::vector<Payloads::SquadUnitInfo>* squad, bool /*replaced*/) {
    if (_isActivated) return;
    _isActivated = true;
    Platform::Log::Info("#logic# Activate bot for player " + std::to_string(_botPlayer ? _botPlayer->PlayerId : 0));
    Streams::Subscribe(UiEvent::LocalSmileShown, [this] { OnLocalSmileShown(); }).AddTo(_activeDisposable);
    if (squad != nullptr) _squadInfo = *squad;
    UpdateField();
}

// The smile subscription goes first, so no new smile is scheduled once the pending ones are
// cancelled. The squad, damage tables and round draws stay, and a later Activate with a null squad
// goes on from them.
void BotBehaviour::Deactivate() {
    _activeDisposable.Clear();
    StopTurn();
    CancelSmiles();
    _isActivated = false;
}

void BotBehaviour::Dispose() {
    _disposable.Clear();
    Deactivate();
}

// Allows one turn at a time: a request made while the routine still runs is dropped, not queued.
// An id left from a routine that has ended does not block a new turn.
void BotBehaviour::Perform() {
    if (_performingRoutine != 0 && _s.Routines != nullptr && _s.Routines->IsRunning(_performingRoutine)) return;
    _performingRoutine = 0;
    if (_s.Routines == nullptr || _botPlayer == nullptr) return;
    // The first step always ends in a wait, so the id is set before the routine can clear it.
    _performingRoutine = _s.Routines->Start(PerformImpl());
}

// A turn stopped at a wait raises no further SquadUpdate and no FightReady. Outside coop the only
// wait precedes the first purchase, so nothing has been bought yet; in coop the units placed so
// far stay in the squad.
void BotBehaviour::StopTurn() {
    if (_performingRoutine != 0 && _s.Routines != nullptr) _s.Routines->Stop(_performingRoutine);
    _performingRoutine = 0;
}

void BotBehaviour::StartTurn() { Perform(); }

// Prepares the round's data even for an inactive bot, and only then checks whether a turn may
// start.
void BotBehaviour::OnRoundStarted(std::int32_t playerId, std::int32_t roundIndex) {
    if (_botPlayer == nullptr || !_s.IsSelf || !_s.IsSelf(playerId)) return;
    if (_s.Context != nullptr && _s.Context->IsMortalFight() && _s.IsDeadUnit) {
        // Dead units leave the squad before the turn, whose first UpdateField then shows their
        // cells as free.
        std::erase_if(_squadInfo, [this](const Payloads::SquadUnitInfo& unit) { return _s.IsDeadUnit(unit.UniqId); });
    }
    _roundIndex = roundIndex;
    // Both draws are made once and hold for the whole round, so every card of the turn is placed
    // with the same view of the last fight.
    _pWinConsidering = Chance(_botConfig != nullptr ? _botConfig->PRoundWin : 0);
    _pLossConsidering = Chance(_botConfig != nullptr ? _botConfig->PRoundLoss : 0);
    const auto history = _s.RoundHistory ? _s.RoundHistory() : std::vector<WinnerType>{};
    // An empty history counts as not won, which selects the loss branch in GetSlotsPrioritiesData;
    // with no damage recorded that branch adds nothing.
    _prevRoundWin = !history.empty() && LogicUtils::IsWinner(history.back(), *_botPlayer);
    if (!_isActivated) return;
    // In a fight that is not a duel, a bot not yet picked waits here, and OnPlayerPicked starts
    // its turn instead.
    if (_s.Context == nullptr || _s.Context->IsDuel() || _botPlayer->IsPicked) StartTurn();
}

void BotBehaviour::OnPlayerPicked(std::int32_t playerId, bool isPicked) {
    if (!_isActivated || _botPlayer == nullptr || playerId != _botPlayer->PlayerId || !isPicked) return;
    // When the hook returns true the pick is passed over and no turn starts from this event.
    if (_s.DelayTeammateLogic && _s.DelayTeammateLogic(*_botPlayer)) return;
    StartTurn();
}

// Ends the mute set by PerformImpl and empties the damage tables, so that the next turn weighs
// only the fight now beginning. The local smile flag must be reset before scheduling, since
// SmileAfter reads it to tell an own smile from an answer.
void BotBehaviour::OnRoundPreparationFinished() {
    _smilesDisabled = false;
    _localSmileShow = false;
    _selfDamagedCols.clear();
    _opponentDamagedCols.clear();
    if (_isActivated && _botConfig != nullptr && Chance(_botConfig->EmojiPossibility))
        ScheduleSmile(_botConfig->EmojiWaitingTime);
}

void BotBehaviour::OnLocalSmileShown() {
    // Set before scheduling, so the new routine counts as an answer. It also makes own smiles
    // still waiting give up.
    _localSmileShow = true;
    if (_botConfig != nullptr && Chance(_botConfig->EmojiPossibility)) ScheduleSmile(_s.Engine->Range(1.0F, 3.0F));
}

void BotBehaviour::ScheduleSmile(float seconds) {
    if (_s.Routines == nullptr) return;
    _smileRoutines.push_back(_s.Routines->Start(SmileAfter(seconds)));
}

Routine BotBehaviour::SmileAfter(double seconds) {
    // Read before the wait to remember why the smile was scheduled. An own smile starts with false
    // here; if the local player smiles during its wait, the flag is true at the end and it is
    // dropped. An answer starts with true and goes on to SendSmile whatever the flag says by then.
    const bool answering = _localSmileShow;
    co_yield Platform::Engine::WaitForSecondsRealtime(seconds);
    // A smile of its own waits for none of the local player's.
    if (answering || !_localSmileShow) SendSmile();
}

void BotBehaviour::CancelSmiles() {
    if (_s.Routines != nullptr) {
        for (auto id : _smileRoutines) _s.Routines->Stop(id);
    }
    _smileRoutines.clear();
}

// The conditions are tested when the smile is due, not when it was scheduled, because a turn may
// have begun during the wait and muted it.
void BotBehaviour::SendSmile() {
    if (_smilesDisabled || _botPlayer == nullptr || _s.SmilesCount <= 0) return;
    if (_s.Context != nullptr && _s.Context->IsTutorialFight) return;
    const int index = _s.Engine->Range(0, _s.SmilesCount);
    Streams::Raise(NetGlobalEvent::SendSmile, Payloads::SendSmileData::Create(_botPlayer->PlayerId, index));
}

// Keeps one entry per column, in order of first damage: hits of 5 and 7 on column 2 leave (2, 12).
// That order later settles ties for the most damaged column.
void BotBehaviour::AddDamage(std::vector<std::pair<std::int32_t, std::int32_t>>& table, std::int32_t col,
                             std::int32_t damage) {
    for (auto& entry : table) {
        if (entry.first == col) {
            entry.second += damage;
            return;
        }
    }
    table.emplace_back(col, damage);
}

void BotBehaviour::OnBattleUnitDamaged(const BattleUnitDamageInfo& info) {
    // Damage with a receiver is skipped; just hits without one are counted by column.
    if (info.Receiver || _botPlayer == nullptr || _s.Units == nullptr) return;
    const BattleUnit* attacker = _s.Units->Get(info.Attacker);
    if (attacker == nullptr) {
        Platform::Log::Warning("#bot# Castle damage of an unknown unit");
        return;
    }
    // Columns of the bot's own grid: a Red bot sees the field turned.
    const std::int32_t col = _botPlayer->Team == Team::Red ? Cols() - 1 - info.LogicCol : info.LogicCol;
    // The first table holds the columns where the bot's team got through, the second those where
    // its opponents did.
    AddDamage(attacker->Team == _botPlayer->Team ? _selfDamagedCols : _opponentDamagedCols, col, info.TakenDamage);
}

// Rebuilds the field that all cell tests and scores read, so it has to follow every change to
// _squadInfo. The teammate's units are included to keep their cells from being offered as empty.
void BotBehaviour::UpdateField() {
    if (_s.Slots == nullptr) return;
    const auto* mate = _s.TeammateSquad && _botPlayer != nullptr ? _s.TeammateSquad(*_botPlayer) : nullptr;
    if (mate == nullptr || mate->empty()) {
        _field = _s.Slots->GetFieldInfo(_squadInfo);
        return;
    }
    // Merged in a copy, because _squadInfo is sent out as the bot's own squad and must not take in
    // the teammate's units.
    std::vector<Payloads::SquadUnitInfo> squad = _squadInfo;
    squad.insert(squad.end(), mate->begin(), mate->end());
    _field = _s.Slots->GetFieldInfo(squad);
}

bool BotBehaviour::IsBusyByMob(std::int32_t row, std::int32_t col) const {
    if (!_s.LivingMobs || _s.Context == nullptr || _botPlayer == nullptr) return false;
    // A cell of the bot's grid in logic cells: the Red half is turned.
    Coords cell(row, col);
    if (_botPlayer->Team == Team::Red) cell = cell.Transpose(_s.Context->FieldSize);
    bool found = false;
    // The visitor cannot stop the walk, so a match is carried through the remaining mobs.
    _s.LivingMobs([&](const Coords& mob) { found = found || mob == cell; });
    return found;
}

// A cell outside the field is not empty, which lets callers test computed coordinates directly.
// CardId 0 marks a cell without a unit; mobs are not part of _field and are asked for separately.
bool BotBehaviour::IsEmptySlot(std::int32_t row, std::int32_t col) const {
    if (row < 0 || col < 0 || row >= _field.Rows || col >= _field.Cols) return false;
    return _field.At(row, col).CardId == 0 && !IsBusyByMob(row, col);
}

bool BotBehaviour::HasFreeSlots(const std::vector<Coords>& cells) const {
    return std::any_of(cells.begin(), cells.end(), [this](const Coords& c) { return IsEmptySlot(c.Row, c.Col); });
}

// Draws evenly among the empty cells, or returns coordinates without a value when there are none.
// Each success uses up a random draw, even where only HasValue is read, as in PerformImpl's loop.
Coords BotBehaviour::GetEmptySlot() {
    _tmpCoords.clear();
    for (std::int32_t row = 0; row < _field.Rows; ++row) {
        for (std::int32_t col = 0; col < _field.Cols; ++col) {
            if (IsEmptySlot(row, col)) _tmpCoords.emplace_back(row, col);
        }
    }
    if (_tmpCoords.empty()) return {};
    return _tmpCoords[static_cast<std::size_t>(_s.Engine->Range(0, static_cast<int>(_tmpCoords.size())))];
}

// Fills _priorities in row-major order by adding up card lines, buffs and last fight's columns.
// Occupied cells stay at 0, the same as empty cells that earn nothing, so a reader of the scores
// must still test for emptiness.
void BotBehaviour::GetSlotsPrioritiesData(const ServerData::Cards& card) {
    const std::int32_t rows = _field.Rows;
    const std::int32_t cols = _field.Cols;
    const auto at = [cols](std::int32_t r, std::int32_t c) { return static_cast<std::size_t>(r * cols + c); };
    _priorities.assign(static_cast<std::size_t>(rows * cols), 0);
    _tmpCoords.clear();
    const ServerData::BotSettings empty;
    const ServerData::BotSettings& w = _s.Settings != nullptr ? *_s.Settings : empty;
    // Drawn anew for each card, unlike the win and loss draws, which hold for the round.
    _pBuffConsidering = Chance(_botConfig != nullptr ? _botConfig->SelectMostBuffedCellPossibility : 0);

    // Card lines: the first line of the list weighs most and wins a shared row.
    const auto n = static_cast<std::int32_t>(card.Lines.size());
    // Borrows a member that CalcCoords clears and refills after this method returns; the two uses
    // must not overlap.
    std::vector<std::int32_t>& lineScore = _groupValues;  // per row, reused
    lineScore.assign(static_cast<std::size_t>(rows), -1);
    // Runs backwards so that an earlier line overwrites a later one on the same row. With two
    // lines and PCardValue 10, the second writes 10, then the first writes 20.
    for (std::int32_t i = n - 1; i >= 0; --i) {
        const auto& line = card.Lines[static_cast<std::size_t>(i)];
        if (line == nullptr) continue;
        const std::int32_t row = rows - static_cast<std::int32_t>(line->Line);
        if (row >= 0 && row < rows) lineScore[static_cast<std::size_t>(row)] = w.PCardValue * (n - i);
    }
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            if (!IsEmptySlot(r, c)) continue;
            // Rows named by no line hold -1 and count as 0.
            std::int32_t p = std::max(0, lineScore[static_cast<std::size_t>(r)]);
            if (_pBuffConsidering) p += _field.At(r, c).BuffCount * w.PBuffValue;
            _priorities[at(r, c)] = p;
        }
    }
    // Works back from each placed unit to the cells from which this card would buff it. For a unit
    // at row 2, column 3 and a buff with X = 1, Y = 0, that is row 2, column 2. A cell that
    // reaches several units is raised once for each.
    if (_pBuffConsidering) {
        for (std::int32_t r = 0; r < rows; ++r) {
            for (std::int32_t c = 0; c < cols; ++c) {
                if (_field.At(r, c).CardId == 0) continue;
                for (const auto& buff : card.Buffs) {
                    if (buff == nullptr) continue;
                    const std::int32_t tr = r - buff->Y;
                    const std::int32_t tc = c - buff->X;
                    if (tr >= 0 && tr < rows && tc >= 0 && tc < cols && IsEmptySlot(tr, tc))
                        _priorities[at(tr, tc)] += w.PBuff2Value;
                }
            }
        }
    }
    // After a win the bot may favour the columns where its own team got through, otherwise those
    // where the opponents did. The draw of the other case is not consulted, so a won round whose
    // draw failed uses no table.
    const std::vector<std::pair<std::int32_t, std::int32_t>>* table = nullptr;
    if (_prevRoundWin) {
        if (_pWinConsidering) table = &_selfDamagedCols;
    } else if (_pLossConsidering) {
        table = &_opponentDamagedCols;
    }
    if (table == nullptr) return;
    std::int32_t best = 0;
    std::int32_t bestCol = -1;
    // Each damaged column gets the common value, and the worst one gets the maximum value on top.
    // With 5 damage in column 1 and 9 in column 3, column 3 receives both. On a tie the earlier
    // entry wins, and without positive damage bestCol stays -1.
    for (const auto& [col, damage] : *table) {
        if (col < 0 || col >= cols) continue;
        for (std::int32_t r = 0; r < rows; ++r) {
            if (IsEmptySlot(r, col)) _priorities[at(r, col)] += w.PRoundCommonValue;
        }
        if (damage > best) {
            best = damage;
            bestCol = col;
        }
    }
    if (bestCol < 0) return;
    for (std::int32_t r = 0; r < rows; ++r) {
        if (IsEmptySlot(r, bestCol)) _priorities[at(r, bestCol)] += w.PRoundMaxValue;
    }
}

// Groups cells by score, draws how far below the best group to start and picks a random empty cell
// there, moving up towards the best if a group has none. Returns coordinates without a value when
// the field is full.
Coords BotBehaviour::CalcCoords(const ServerData::Cards& card) {
    GetSlotsPrioritiesData(card);
    const Coords randomEmpty = GetEmptySlot();
    const std::int32_t rows = _field.Rows;
    const std::int32_t cols = _field.Cols;

    // Groups by value, ascending; cells of a group in row-major order.
    _groupValues.clear();
    for (std::int32_t p : _priorities) {
        auto it = std::lower_bound(_groupValues.begin(), _groupValues.end(), p);
        if (it == _groupValues.end() || *it != p) _groupValues.insert(it, p);
    }
    const std::size_t count = _groupValues.size();
    // The outer list only grows, to reuse its memory, so entries from count onwards may hold cells
    // of an earlier card and must not be read.
    if (_groupCells.size() < count) _groupCells.resize(count);
    for (std::size_t g = 0; g < count; ++g) _groupCells[g].clear();
    Coords fallback;
    std::int32_t top = 0;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const std::int32_t p = _priorities[static_cast<std::size_t>(r * cols + c)];
            const auto g = static_cast<std::size_t>(std::lower_bound(_groupValues.begin(), _groupValues.end(), p) -
                                                    _groupValues.begin());
            _groupCells[g].emplace_back(r, c);
            // Strictly greater, so the first cell in row-major order keeps the top score.
            if (p > top) {
                top = p;
                fallback = Coords(r, c);
            }
        }
    }
    // When no cell scored above 0 there is no best one, and the random empty cell stands in.
    if (top <= 0 || !randomEmpty.HasValue) fallback = randomEmpty;

    // The weights are summed until they reach the draw: with 0.5, 0.3 and 0.2, a draw of 0.6
    // passes 0.5 and stops at 0.8, the second entry. If the sum never reaches it, k stays -1 and
    // the fallback is used.
    const float draw = _s.Engine->Value();
    std::int32_t k = -1;
    float sum = 0;
    if (_botConfig != nullptr) {
        for (const auto& entry : _botConfig->Possibilities) {
            if (entry == nullptr) continue;
            sum += entry->Weight;
            if (sum >= draw) {
                k = static_cast<std::int32_t>(entry->Consistency);
                break;
            }
        }
    }
    if (k <= 0 || count == 0) return fallback;
    const auto last = static_cast<std::int32_t>(count) - 1;
    // Starts at the k-th group from the top and climbs. For groups 0, 10 and 30 with k = 2, it
    // tries 10, then 30. A k above the group count gives negative positions, which the clamp turns
    // into the lowest group.
    for (std::int32_t pos = last + 1 - k; pos <= last; ++pos) {
        const auto& cells = _groupCells[static_cast<std::size_t>(std::clamp(pos, 0, last))];
        _groupEmpty.clear();
        for (const Coords& cell : cells) {
            // Needed because occupied cells share the 0 group with empty cells that scored
            // nothing.
            if (IsEmptySlot(cell.Row, cell.Col)) _groupEmpty.push_back(cell);
        }
        if (_groupEmpty.empty()) continue;
        return _groupEmpty[static_cast<std::size_t>(_s.Engine->Range(0, static_cast<int>(_groupEmpty.size())))];
    }
    return fallback;
}

// Prints zeros before any scoring; otherwise _priorities must have been filled for a field of the
// present size.
void BotBehaviour::LogPriorities(const std::string& title) const {
    std::string text = title + ":";
    for (std::int32_t r = 0; r < _field.Rows; ++r) {
        text += "\n";
        for (std::int32_t c = 0; c < _field.Cols; ++c)
            text += std::to_string(_priorities.empty() ? 0 : _priorities[static_cast<std::size_t>(r * _field.Cols + c)]) + ", ";
    }
    Platform::Log::Info(text);
}

Routine BotBehaviour::PerformImpl() {
    UpdateField();
    // Units from before this turn are marked stationary; those added below are not, which tells
    // the two apart in the squad sent out.
    for (auto& unit : _squadInfo) unit.IsStationary = true;
    _smilesDisabled = true;
    const bool coop = _s.Context != nullptr && _s.Context->IsCoop();
    if (coop) {
        co_yield Platform::Engine::WaitForSecondsRealtime(_s.Engine->Range(_s.ThinkingTimeMin, _s.ThinkingTimeMax));
    } else {
        co_yield Platform::Engine::WaitForSecondsRealtime(_s.Engine->Range(_s.FightUndoDelayMin, _s.FightUndoDelayMax));
    }
    Player& bot = *_botPlayer;
    while (!bot.ShopData.Cards.empty() && bot.Summons.Value() > 0 && GetEmptySlot().HasValue) {
        // A copy, since it is still read after OnBuyCardUnit and after the list may have changed.
        const Payloads::ShopCard offer = bot.ShopData.Cards.front();
        const ServerData::Cards* card = _s.Cards ? _s.Cards(offer.CardId) : nullptr;
        if (card == nullptr) {
            // Buying it would leave a unit no client can build.
            Platform::Log::Error("#bot# No card " + std::to_string(offer.CardId) + " for shop card " +
                                 std::to_string(offer.UniqId));
            // Without removing it, the loop would meet the same front card again and never reach a
            // wait.
            bot.ShopData.Cards.erase(bot.ShopData.Cards.begin());
            continue;
        }
        bot.OnBuyCardUnit(card->Id);
        // A position that comes with the shop card takes precedence, and scoring is then skipped.
        const Coords cell = offer.Coords.HasValue ? offer.Coords : CalcCoords(*card);
        if (!cell.HasValue) break;
        const bool busy = IsBusyByMob(cell.Row, cell.Col);
        if (busy) Platform::Log::Error("#bot# Incorrect select coords...");
        if (_s.EnableAdvancedLogs) {
            const bool notSelfTeam = _s.Context != nullptr && _s.Context->SelfTeam() != bot.Team;
            const bool transposeMob = _s.Context != nullptr && !_s.Context->NormalAutoPositions();
            // Serves the log alone; the unit is placed at cell.
            Coords check = cell;
            if (notSelfTeam && _s.Context != nullptr) check = check.Transpose(_s.Context->FieldSize);
            if (transposeMob && _s.Context != nullptr) check = check.Transpose(_s.Context->FieldSize);
            Platform::Log::Info("#bot# #" + std::to_string(bot.PlayerId) + " (" + bot.Nick + ") [R:" +
                                std::to_string(_roundIndex) + "] add unit " + std::to_string(offer.UniqId) + " at " +
                                cell.ToString() + ", busyByMobs=" + (busy ? "True" : "False") +
                                ", notSelfTeam=" + (notSelfTeam ? "True" : "False") +
                                ", transposeMob=" + (transposeMob ? "True" : "False") + ", checkCoords=" + check.ToString());
        }
        Payloads::SquadUnitInfo unit;
        unit.UniqId = offer.UniqId;
        unit.CardUnitId = card->Id;
        unit.LevelIndex = offer.LevelIndex;
        unit.OwnerId = bot.PlayerId;
        unit.IsStationary = false;
        unit.Coords = cell;
        _squadInfo.push_back(unit);
        // Refreshed at once, so the loop condition and the next card's scores see this cell as
        // taken.
        UpdateField();
        // In coop the whole squad so far goes out after each card, followed by a pause; otherwise
        // a single update follows the loop, even if nothing was bought.
        if (coop) {
            Streams::Raise(NetGlobalEvent::SquadUpdate,
                           Payloads::SquadUpdateData::Create(bot.PlayerId, bot.Summons.Value(), _squadInfo));
            co_yield Platform::Engine::WaitForSecondsRealtime(_s.Engine->Range(_s.ThinkingTimeMin, _s.ThinkingTimeMax));
        }
    }
    if (!coop)
        Streams::Raise(NetGlobalEvent::SquadUpdate,
                       Payloads::SquadUpdateData::Create(bot.PlayerId, bot.Summons.Value(), _squadInfo));
    // Raised after the last SquadUpdate, so listeners have the final squad when the bot reports
    // ready.
    Streams::Raise(NetGlobalEvent::FightReady, bot.PlayerId);
    _performingRoutine = 0;
}

}  // namespace ORV::Battle::Logic
