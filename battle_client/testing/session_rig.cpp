/*
 * Plays whole battles between several clients in one room and collects what each of them saw. The
 * constructor checks the content, fills the room's entries and makes a Client for each seat that
 * no bot holds; Client::Script then subscribes the handlers that send squads and ready messages
 * and fill Result. RunUntil steps the clients a frame at a time and calls Exchange after each
 * frame, so that they read the room's records up to the same point. Difference compares the
 * digests gathered on the way and plays the battle again to name the first field that differs.
 */
#include "battle_client/testing/session_rig.h"

#include "battle_client/testing/internal/session_rig_client.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Network::NetworkUtils;
using Modules::Streams::Core::Streams;

std::shared_ptr<Payloads::SquadUpdateData> SquadUpdateOf(const std::vector<RigUnit>& units, std::int32_t owner,
                                                         Logic::Team team, std::int32_t order) {
    // Ids count down from the top of the player's own block of 100000. For group 2 the top is
    // 299999, so units without an id get 299999, 299998 and so on. The count follows the position:
    // if the second unit brings its own id, the third still gets 299997.
    const std::int32_t top = 100000 * Logic::Player::UniqIdGroup(team, order) + 99999;
    std::vector<Payloads::SquadUnitInfo> squad;
    for (std::size_t i = 0; i < units.size(); ++i) {
        Payloads::SquadUnitInfo info;
        info.UniqId = units[i].UniqId != 0 ? units[i].UniqId : top - static_cast<std::int32_t>(i);
        info.CardUnitId = units[i].Card;
        info.LevelIndex = units[i].Level;
        info.OwnerId = owner;
        info.IsStationary = units[i].Stationary;
        info.Coords = units[i].Cell;
        squad.push_back(info);
    }
    return Payloads::SquadUpdateData::Create(owner, static_cast<std::int32_t>(squad.size()), squad);
}

void SessionRig::Client::Script() {
    _intro = std::make_unique<RigIntro>();
    Streams::AddRange(
        _script,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                // Comes before the seat check, so it is called for each player's start; what
                // follows is for this client's own start only.
                SharedMoment("start " + std::to_string(data->PlayerId));
                if (data->PlayerId != _seat.Id) return;
                ++Result.RoundsStarted;
                _round = data->RoundIndex;
                // The squad is raised before Ready. In a duel the client is ready at once; in
                // other modes it waits until it is picked, which either this message already says
                // or the PlayerPicked handler below hears later.
                RaiseSquad(data->RoundIndex);
                if (_battle->IsDuel() || data->IsPicked) Ready();
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::SquadUpdateData>>(
            NetGlobalEvent::SquadUpdate,
            [this](const std::shared_ptr<Payloads::SquadUpdateData>& data) {
                std::string line = "player " + std::to_string(data->PlayerId) + " round " +
                                   std::to_string(_round) + ":";
                // Stamped with the round of this client's own last start and with whether the
                // fight was on, so preparation updates can be told from those in battle. The text
                // line made beside it reads like "player 5 round 1: 299999 299998".
                RigSquad squad{data->PlayerId, _round, _fighting, data->Summons};
                for (const auto& unit : data->Squad) {
                    line += " " + std::to_string(unit.UniqId);
                    squad.Units.push_back({unit.CardUnitId, unit.LevelIndex, unit.Coords, unit.IsStationary, unit.UniqId});
                }
                Result.Squads.push_back(std::move(line));
                Result.SquadUpdates.push_back(std::move(squad));
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerPickedData>>(
            NetGlobalEvent::PlayerPicked,
            [this](const std::shared_ptr<Payloads::PlayerPickedData>& data) {
                if (data->PlayerId == _seat.Id && data->IsPicked) Ready();
            }),
        Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished,
                           [this] {
                               SharedMoment("prepared");
                               _fighting = true;
                               // Cleared at the start of each fight, so that an abort marks only
                               // the round it fell in.
                               _aborted = false;
                               // With a simulation, a record for the round is opened here, and
                               // RoundFinished completes it through `Rounds.back()`. Without one,
                               // this handler resets the frame and raises BattleUnitsReady itself,
                               // with no units.
                               if (_simulate) {
                                   Result.Rounds.push_back({});
                                   Result.Rounds.back().Index = _battle->Round.Index;
                                   return;
                               }
                               _battle->Round.Frame = 0;
                               Streams::Raise(SyncEvent::BattleUnitsReady, std::vector<Logic::UnitHandle>{});
                           }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [this](const std::shared_ptr<Payloads::PlayerEndRoundData>& data) {
                SharedMoment("finished");
                _fighting = false;
                // Without a simulation there is no round record to complete, and a round end
                // without data leaves the record as it is.
                if (!_simulate || Result.Rounds.empty() || !data) return;
                // The simulation heard the round's end first and played up to its last frame.
                RigRound& round = Result.Rounds.back();
                // One more digest, taken at the round's end, closes the list; Difference relies on
                // this when the last entry is the one that differs.
                round.Digests.push_back(SharedDigest());
                // `Frame` is one past the last frame played: 600 gives 599.
                round.LastFrame = data->Frame - 1;
                if (!data->RoundHistory.empty()) round.Winner = data->RoundHistory.back();
                round.BlueCastle = _simulation->Loop().CastleHp(Logic::Team::Blue);
                round.RedCastle = _simulation->Loop().CastleHp(Logic::Team::Red);
                // A fallen castle counts before an abort, and an abort before the time running
                // out: with Blue at 0 hp the end is Castle even if the round was aborted too.
                round.End = round.BlueCastle <= 0 || round.RedCastle <= 0 ? RigRoundEnd::Castle
                            : _aborted                                   ? RigRoundEnd::Abort
                                                                         : RigRoundEnd::Time;
            }),
        Streams::Subscribe(ServerEvent::AbortBattleRound, [this] { _aborted = true; }),
        Streams::Subscribe(UiEvent::TeamsReady,
                           [this] {
                               Logic::Player* self = _teams->Self;
                               // `_autoBot` is not zero only when all seats were given to bots,
                               // and then only for the first seat's client.
                               if (_autoBot == 0 || _index != 0 || self == nullptr) return;
                               // Only its choices are the bot's: the seat stays the client's,
                               // for the gates and for the routing of what it sends.
                               self->ActivateBot(nullptr, false);
                               self->IsBot = false;
                           }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish,
            [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>& data) {
                // Only the first finish counts; a repeated message changes neither the result nor
                // calls `_onFinish` again.
                if (Result.Finished) return;
                Result.Finished = true;
                Result.Winner = data->BattleWinnerType;
                Result.History = data->RoundHistory;
                // Read at the finish, so the list shows who is a bot at that moment, not who was
                // seated as one.
                for (const auto& player : _manager->Players) {
                    if (player->IsBot) Result.Bots.push_back(player->PlayerId);
                }
                if (_onFinish && data) _onFinish(RigFinish{*data, *_teams, _stats.get()});
            }),
        Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
            SyncEvent::SendEsrvCommand,
            [this](const std::shared_ptr<Modules::ServerConnection::CommandBase>& command) {
                Result.Commands.push_back(command->CommandEvent());
            }));
}

SessionRig::SessionRig(RigOptions options) : _options(std::move(options)), _room(std::make_unique<Room>()) {
    if (ORV::Data::Storage* storage = _options.Content.Storage) {
        // A storage cannot come alone. Without a storage the content checks are skipped
        // altogether.
        if (_options.Content.Settings == nullptr || _options.Content.Tweaks == nullptr) {
            throw std::invalid_argument("SessionRig: a content without its battle settings and tweaks");
        }
        // The buffs are checked first, because the talent check takes the refused buffs as input.
        const auto buffs = Talents::Effects::CheckBuffKinds(*storage, storage->CheckContent());
        _room->RefusedBuffs = buffs.RefusedBuffs;
        _room->RefusedTalents = Talents::CheckTalentRows(*storage, buffs.RefusedBuffs).RefusedTalents;
    }
    // Has to come before the all_of below, which is true for an empty list, after which `Seats[0]`
    // would be read.
    if (_options.Seats.empty()) throw std::invalid_argument("SessionRig: a battle without seats");
    std::int32_t autoBot = 0;
    if (std::all_of(_options.Seats.begin(), _options.Seats.end(), [](const RigSeat& seat) { return seat.Bot != 0; })) {
        if (_options.Content.Storage == nullptr) throw std::invalid_argument("SessionRig: bots only need a content");
        // A room starts from its clients' ready messages: the first seat joins as the client its
        // bot plays, never scripted.
        RigSeat& first = _options.Seats[0];
        autoBot = first.Bot;
        first.Bot = 0;
        first.Idle = true;
        first.Rounds.clear();
    }
    // Reads `_options` after the first seat may have been turned from a bot into a client, so the
    // room gets an entry for it.
    _room->Entries = MatchRoom(_options, _room->Service);
    for (std::size_t i = 0; i < _options.Seats.size(); ++i) {
        if (_options.Seats[i].Bot != 0) continue;
        // The seat number and the client number part ways once a bot sits in between: with seats
        // client, bot, client, the third seat becomes client 1. The public methods take the client
        // number, and they use it for the room's entries as well.
        _clients.push_back(std::make_unique<Client>(_options, i, _clients.size(), *_room, i == 0 ? autoBot : 0));
    }
}

// The clients were built over the room, so they go before its entries. Peers are plain pointers
// owned by the caller and are only forgotten.
SessionRig::~SessionRig() {
    _clients.clear();
    _room->Peers.clear();
    _room->Entries.clear();
}

namespace {

// Steps the relay until the test holds, each client in its own context; the relay may be a
// network one, so this waits in real time, with a generous ceiling.
void ServiceUntil(const std::vector<std::unique_ptr<RigEntry>>& entries, const std::vector<IRigPeer*>& peers,
                  const std::function<bool()>& done, const char* what) {
    // `done` is asked after each full pass and before the deadline, so at least one pass is made,
    // and a pass that succeeds late still counts. After 30 real seconds the wait ends with an
    // exception that carries `what`.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        for (const auto& entry : entries) {
            Platform::ClientContext::Scope scope(entry->Context);
            entry->Relay->Service();
        }
        for (IRigPeer* peer : peers) peer->Service();
        if (done()) return;
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(std::string("SessionRig: ") + what);
        std::this_thread::yield();
    }
}

}  // namespace

// Only the address is kept, so a peer must be taken out with RemovePeer before it is destroyed,
// unless the rig is gone by then. Removing one that was not added does nothing.
void SessionRig::AddPeer(IRigPeer& peer) { _room->Peers.push_back(&peer); }

void SessionRig::RemovePeer(IRigPeer& peer) {
    _room->Peers.erase(std::remove(_room->Peers.begin(), _room->Peers.end(), &peer), _room->Peers.end());
}

bool SessionRig::IsSilent(std::size_t client) const {
    return std::find(_options.Silent.begin(), _options.Silent.end(), client) != _options.Silent.end();
}

// Finds the highest record published by an online client or a peer, makes it the read limit of the
// online clients and services the relay until they have read that far. If two clients published up
// to 40 and 43 and a peer up to 41, all stop at 43, so network timing does not decide what a
// client sees in its next frame.
void SessionRig::Exchange() {
    const auto& entries = _room->Entries;
    // A client restarted offline reads a room of its own, unbounded: no other client shares it.
    const auto offline = [](const RigEntry& entry) { return entry.Relay->OfflineMode(); };
    std::uint64_t stored = 0;
    for (const auto& entry : entries)
        if (!offline(*entry)) stored = std::max(stored, entry->Relay->LastPublished());
    for (IRigPeer* peer : _room->Peers) stored = std::max(stored, peer->LastPublished());
    for (const auto& entry : entries) entry->Relay->SetReadLimit(offline(*entry) ? 0 : stored);
    ServiceUntil(entries, _room->Peers, [&] {
        // A client in the background reads nothing until it comes back.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const RigEntry& entry = *entries[i];
            // Neither kind is waited for: a silent client may never catch up, and an offline one
            // is not in the shared order. A client outside the room is passed over by the next
            // test.
            if (IsSilent(i) || offline(entry)) continue;
            if (entry.Relay->InRoom() && !entry.Relay->InBackgroundNow() && entry.Relay->ReadPosition() < stored)
                return false;
        }
        return true;
    }, "the room's order did not reach every client");
}

// The test never holds, so this ends when the clients have finished or the time is up.
bool SessionRig::Run(double maxSeconds) { return RunUntil([] { return false; }, maxSeconds); }

// Returns true once the clients have finished or `until` holds, and false when the frames run out.
// The time is battle time at 60 frames a second, cut to whole frames: 0.5 gives 30. `until` is
// first asked after a frame, so with zero frames it is not asked at all.
bool SessionRig::RunUntil(const std::function<bool()>& until, double maxSeconds) {
    // Keeps the marks that an earlier Leave set and adds false for the rest.
    _left.resize(_clients.size(), false);
    const int frames = static_cast<int>(maxSeconds * 60.0);
    // A network relay counts each sender's records per second of its own clock: the battle runs
    // at most MaxSpeed times as fast as real time there, so that its senders stay within the cut.
    // On a hand-driven clock the clients' heartbeats (four a second of that clock) count too.
    const bool network = !_room->Service.Relay;
    const double speed = _options.Relay.Clock != nullptr ? MaxSpeedOnManualClock : MaxSpeed;
    auto paced = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        if (network) {
            // Moves a target time forward rather than sleeping a fixed span, so a slow frame is
            // made up by shorter waits after it. At a speed of 10, the target moves 1666
            // microseconds a frame.
            paced += std::chrono::microseconds(static_cast<long long>(1e6 / 60.0 / speed));
            std::this_thread::sleep_until(paced);
        }
        for (std::size_t i = 0; i < _clients.size(); ++i) {
            if (!_left[i]) _clients[i]->Frame();
        }
        // The rig's own relay keeps time with the clients: its records' times count the senders'
        // rates and release what the fault knobs hold back.
        if (_room->Service.Relay) _room->Service.Clock.Advance(1.0 / 60.0);
        // The clocks move after all clients have played the frame and before the exchange, so the
        // clients play one frame at the same clock reading.
        if (_options.Relay.Clock != nullptr) _options.Relay.Clock->Advance(1.0 / 60.0);
        Exchange();
        // Clients that left or are silent do not hold the battle up; a silent one is still stepped
        // above.
        bool all = true;
        for (std::size_t i = 0; i < _clients.size(); ++i)
            all = all && (_left[i] || IsSilent(i) || _clients[i]->Result.Finished);
        if (all || until()) return true;
    }
    return false;
}

void SessionRig::Leave(std::size_t client) {
    // Leave may come before the first run, while the list is still empty. The mark set below stops
    // further frames for this client.
    _left.resize(_clients.size(), false);
    RigEntry& entry = *_room->Entries.at(client);
    Platform::ClientContext::Scope scope(entry.Context);
    entry.Relay->LeaveRoom();
    _left[client] = true;
}

bool SessionRig::HasLeft(std::size_t client) const { return client < _left.size() && _left[client]; }

bool SessionRig::IsRelayMaster(std::size_t client) const {
    // Asks the relay itself, and a client outside the room is not master; HasAuthority asks the
    // client instead.
    RigEntry& entry = *_room->Entries.at(client);
    Platform::ClientContext::Scope scope(entry.Context);
    return entry.Relay->InRoom() && entry.Relay->IsMasterClient();
}

bool SessionRig::HasAuthority(std::size_t client) const { return _clients.at(client)->HasAuthority(); }

void SessionRig::RaiseToMaster(std::size_t from, std::uint8_t code, const std::any& content) {
    // The last argument is the only difference between the two methods: true sends to the master,
    // false to all.
    _clients.at(from)->Raise(code, content, true);
}

void SessionRig::RaiseToAll(std::size_t from, std::uint8_t code, const std::any& content) {
    _clients.at(from)->Raise(code, content, false);
}

// Passes on what was sent without playing a frame: no clock moves, and each client only runs its
// hub.
void SessionRig::Deliver() {
    Exchange();
    for (auto& client : _clients) client->RunHub();
}

bool SessionRig::WaitingForMaster(std::size_t client) const { return _clients.at(client)->WaitingForMaster(); }

std::int32_t SessionRig::LastAcceptedPingId(std::size_t client) const {
    return _clients.at(client)->LastAcceptedPingId();
}

std::vector<std::uint64_t> SessionRig::Digests() const {
    std::vector<std::uint64_t> digests;
    for (const auto& client : _clients) digests.push_back(client->KeptState());
    return digests;
}

// Gives an empty text when all clients agree, which includes no results or a single one. Client 0
// is the measure; the others are compared with it round by round, and the first difference is
// described.
std::string SessionRig::Difference(const RigOptions& options, const std::vector<RigClientResult>& results) {
    if (results.empty()) return {};
    const auto& masterRounds = results[0].Rounds;
    for (std::size_t c = 1; c < results.size(); ++c) {
        const std::string client = " on client " + std::to_string(c);
        // Settled for all clients first, so that the loops below can index each client's rounds by
        // the master's.
        if (results[c].Rounds.size() != masterRounds.size()) {
            return std::to_string(results[c].Rounds.size()) + " rounds vs " + std::to_string(masterRounds.size()) + client;
        }
    }
    for (std::size_t r = 0; r < masterRounds.size(); ++r) {
        const auto& master = masterRounds[r].Digests;
        for (std::size_t c = 1; c < results.size(); ++c) {
            const auto& mine = results[c].Rounds[r].Digests;
            const std::size_t common = std::min(master.size(), mine.size());
            std::size_t frame = 0;
            while (frame < common && master[frame] == mine[frame]) ++frame;
            const std::string client = " on client " + std::to_string(c);
            const std::string where = "round " + std::to_string(masterRounds[r].Index) + " ";
            // The shared part is equal here, so only a difference in length is left to report.
            if (frame == common) {
                if (master.size() == mine.size()) continue;
                return where + std::to_string(mine.size()) + " digests vs " + std::to_string(master.size()) + client;
            }
            // The last digest was taken at the round's end and not in a frame, so there is no
            // frame to dump. With three digests each and the third one different, `frame` is 2 and
            // the search ends here.
            if (frame + 1 == master.size() || frame + 1 == mine.size()) return where + "after the round end" + client;
            RigOptions again = options;
            // The second battle is only for the dump, so the caller's callbacks are not called
            // again.
            again.Watch = nullptr;
            again.OnFinish = nullptr;
            again.DumpRound = masterRounds[r].Index;
            again.DumpFrame = static_cast<std::int32_t>(frame);
            SessionRig replay(again);
            // A ceiling of 216000 frames; the run ends earlier once the clients have finished.
            replay.Run(3600.0);
            const auto dumped = replay.Results();
            const std::string at = where + "frame " + std::to_string(frame) + ": ";
            // The second battle may come out shorter, so its clients and rounds are counted before
            // they are indexed.
            if (dumped.size() <= c || dumped[0].Rounds.size() <= r || dumped[c].Rounds.size() <= r) {
                return at + "the battle played again ends otherwise" + client;
            }
            const auto& a = dumped[0].Rounds[r].Dump;
            const auto& b = dumped[c].Rounds[r].Dump;
            // The first line that differs; if it lies at the end of either list, there is no pair
            // of values to show. Otherwise the text reads like "round 2 frame 17: Hp = 90 vs 80 on
            // client 1", with the master's value first.
            const std::size_t line = Digest::FirstLineApart(a, b);
            if (line == a.size() || line == b.size()) return at + "a list of another length" + client;
            return at + a[line].Field + " = " + a[line].Value + " vs " + b[line].Value + client;
        }
    }
    return {};
}

// Returns copies, with the refused and message lists read from each client at the time of the
// call, so it can also be used in the middle of a battle.
std::vector<RigClientResult> SessionRig::Results() const {
    std::vector<RigClientResult> results;
    for (const auto& client : _clients) {
        results.push_back(client->Result);
        results.back().Refused = client->Refused();
        results.back().Messages = client->Messages();
    }
    return results;
}

}  // namespace ORV::Battle::Controllers::Testing
