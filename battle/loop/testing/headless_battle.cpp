/*
 * Plays a whole battle in one process, with one client per seat in a shared relay room, client 0
 * as the master and a referee that starts, judges and finishes the rounds. Run repeats PlayRound
 * until the referee calls the battle over; each round first goes through Prepare, then moves the
 * shared millisecond clock Now, on which every client ticks at its own step. Each simulated frame
 * leaves a digest per client. Difference compares those with the master's and, where they part,
 * plays the battle again to name the field.
 */
#include "battle/loop/testing/headless_battle.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "battle/buffs/battle_content_check.h"
#include "battle/loop/testing/internal/headless_battle_client.h"
#include "battle/results/logic_utils.h"
#include "battle/talents/talent_content_check.h"
#include "core/battle_net/network_utils.h"
#include "core/events/net_event_sender.h"
#include "data/tables/game_settings.h"

namespace ORV::Battle::Testing {

using namespace ORV::Battle::Payloads;
using Logic::Team;

// What the master's bots raise for the relay, kept until the master's step is over so that no
// message is handled inside a bot's routine.
class HeadlessBattle::Outbox final : public Modules::Streams::Core::INetEventSender {
public:
    void Send(std::uint8_t code, const std::any& content) override { Pending.emplace_back(code, content); }
    std::vector<std::pair<std::uint8_t, std::any>> Pending;
};

// Holds what the rounds share. Seats and clients have the same indexes, so a seat's squad can be
// raised by its own client. Clients is declared after Mail and Room, which therefore outlive the
// clients using them.
class HeadlessBattle::Impl {
public:
    Impl(const HeadlessContent& content, HeadlessInput input, HeadlessOptions options)
        : Input(std::move(input)), Options(std::move(options)) {
        if (Input.Seats.size() != 2 && Input.Seats.size() != 4) {
            throw std::invalid_argument("a battle has 2 or 4 seats, not " + std::to_string(Input.Seats.size()));
        }
        // Refused rows are kept off the fight alike on every client.
        const auto buffs = Talents::Effects::CheckBuffKinds(content.Storage, content.Storage.CheckContent());
        // Must follow the buff check, whose refused buffs it takes as input.
        const auto talents = Talents::CheckTalentRows(content.Storage, buffs.RefusedBuffs);
        for (const HeadlessSeat& seat : Input.Seats) {
            // The arguments are evaluated before the push, so Clients.size() is the index the new
            // client is about to get: 0 for the first seat, which makes that seat's client the
            // master.
            Clients.push_back(std::make_unique<Client>(content, Input, Options, Room.Join(), Clients.size(),
                                                       seat.PlayerId, buffs.RefusedBuffs, talents.RefusedTalents));
        }
        Clients[0]->OnFinish = Options.OnFinish;
        // What the master's bots raise for the relay, on the hub they raise it on.
        Clients[0]->Within([this] { Modules::Streams::Core::Streams::SetNetSender(&Mail); });
        const auto* game = content.Storage.GameSettings();
        // Stays 0 without a settings row, and Run then takes a majority of the round cap instead.
        WinRounds = game != nullptr ? game->WinRoundsCount : 0;
    }
    ~Impl() {
        // The sender points at Mail, so it is unset while client 0, whose context is needed to
        // reach it, still exists.
        Clients[0]->Within([] { Modules::Streams::Core::Streams::SetNetSender(nullptr); });
        Clients.clear();
    }

    // Leaves ticking the room to the caller, whereas the typed overload and SendTo tick it after
    // each message. Group 0 is the default for messages meant for every seat.
    void Raise(std::size_t from, std::uint8_t code, const std::any& payload, std::uint8_t group = 0) {
        Platform::Relay::RaiseEventOptions options;
        options.Receivers = Platform::Relay::ReceiverGroup::All;
        options.InterestGroup = group;
        Clients[from]->Relay.RaiseEvent(code, payload, options, {});
    }
    template <class T>
    void Raise(std::size_t from, const std::shared_ptr<T>& payload) {
        Raise(from, T::Code, payload);
        Room.Tick();
    }
    // To one seat only, as the master addresses a player: the seat's interest group.
    template <class T>
    void SendTo(const Logic::Player& seat, const std::shared_ptr<T>& payload) {
        Raise(0, T::Code, payload,
              Modules::Network::NetworkUtils::GetInterestGroup(static_cast<int>(seat.Team), seat.CoopOrder));
        Room.Tick();
    }

    std::int32_t StepOf(std::size_t client) const {
        // Clients without an entry step every 16 ms, and entries below 1 are raised to 1 so that
        // the next tick always moves forward. StepMs {33, 0} gives 33, 1, then 16 for the third
        // client.
        return client < Options.StepMs.size() ? std::max(1, Options.StepMs[client]) : 16;
    }

    const HeadlessSeat* SeatOf(std::int32_t playerId) const {
        for (const HeadlessSeat& seat : Input.Seats) {
            if (seat.PlayerId == playerId) return &seat;
        }
        return nullptr;
    }
    // An id that belongs to no seat counts as not scripted, so nobody is made ready on its behalf.
    bool Scripted(std::int32_t playerId) const {
        const HeadlessSeat* seat = SeatOf(playerId);
        return seat != nullptr && seat->Bot == 0;
    }

    // Pick messages go to every client; a scripted seat whose turn comes is ready at once.
    void Announce(std::vector<std::shared_ptr<Payloads::PlayerPickedData>> picks, Referee& referee) {
        // The list grows while it is walked, since one seat's readiness can bring the next pick.
        // It goes by index because an insert may reallocate the list and leave iterators dangling.
        for (std::size_t i = 0; i < picks.size(); ++i) {
            const auto pick = picks[i];
            Raise(0, pick);
            if (!pick->IsPicked || !Scripted(pick->PlayerId)) continue;
            auto more = referee.OnFightReady(pick->PlayerId, Now);
            picks.insert(picks.end(), more.begin(), more.end());
        }
    }

    // What the master's bots raised during its step.
    void Deliver(Referee& referee) {
        while (!Mail.Pending.empty()) {
            // The message is moved out and erased before it is handled, because handling it may
            // make the bots raise more, which append to the same list. The loop goes on until
            // those are done too.
            auto [code, content] = std::move(Mail.Pending.front());
            Mail.Pending.erase(Mail.Pending.begin());
            // A bot's readiness is for the referee and is not relayed under this code; what goes
            // out instead is the picks that the referee answers with. Content that is not a player
            // id is dropped.
            if (code == static_cast<std::uint8_t>(NetGlobalEvent::FightReady)) {
                if (const auto* id = std::any_cast<std::int32_t>(&content)) Announce(referee.OnFightReady(*id, Now), referee);
                continue;
            }
            Raise(0, code, content);
            Room.Tick();
        }
    }

    std::vector<SquadUnitInfo> ScriptedSquad(const HeadlessSeat& seat, std::int32_t round) const;
    std::int32_t Prepare(std::int32_t round, Referee& referee);
    HeadlessRound PlayRound(std::int32_t round, Referee& referee, HeadlessResult& result);

    HeadlessInput Input;
    HeadlessOptions Options;
    Outbox Mail;
    Platform::Relay::InProcessRoom Room;
    std::vector<std::unique_ptr<Client>> Clients;
    std::int32_t Now = 0;
    std::int32_t WinRounds = 0;
};

std::vector<SquadUnitInfo> HeadlessBattle::Impl::ScriptedSquad(const HeadlessSeat& seat, std::int32_t round) const {
    std::vector<SquadUnitInfo> squad;
    // An empty list has no last round to repeat, and size() - 1 below would wrap around.
    if (seat.Rounds.empty()) return squad;
    const auto& units = seat.Rounds[std::min<std::size_t>(static_cast<std::size_t>(round), seat.Rounds.size() - 1)];
    for (std::size_t i = 0; i < units.size(); ++i) {
        SquadUnitInfo info;
        // An id given in the input wins, then the option's callback, then a number built from the
        // player: the third unit of player 7 gets 7003. The built ids of neighbouring players stay
        // apart for squads of up to 1000 units.
        info.UniqId = units[i].UniqId != 0          ? units[i].UniqId
                      : Options.ScriptedUniqId ? Options.ScriptedUniqId(seat, i)
                                               : seat.PlayerId * 1000 + static_cast<std::int32_t>(i) + 1;
        info.CardUnitId = units[i].Card;
        info.LevelIndex = units[i].Level;
        info.OwnerId = seat.PlayerId;
        info.IsStationary = units[i].Stationary;
        info.Coords = units[i].Cell;
        squad.push_back(info);
    }
    return squad;
}

// The master starts the round; scripted seats raise their squads, bots play on the master's
// ticks; it ends when every seat is ready or the preparation's time is up. Returns its length.
std::int32_t HeadlessBattle::Impl::Prepare(std::int32_t round, Referee& referee) {
    Client& master = *Clients[0];
    master.Clock.Now = Now;
    const std::int32_t start = Now;
    const auto starts = referee.StartRound(round, *master.Context, master.Manager, *master.Seating, master.SelfId,
                                           master.Engine, Now);
    for (const auto& message : starts) Raise(0, message);
    std::vector<std::shared_ptr<Payloads::PlayerPickedData>> ready;
    // All squads are raised before the first scripted seat reports ready below, as readiness can
    // end the preparation.
    for (std::size_t k = 0; k < Input.Seats.size(); ++k) {
        const HeadlessSeat& seat = Input.Seats[k];
        if (seat.Bot != 0) continue;
        const auto squad = ScriptedSquad(seat, round);
        Raise(k, SquadUpdateData::Create(seat.PlayerId, static_cast<std::int32_t>(squad.size()), squad));
    }
    for (const HeadlessSeat& seat : Input.Seats) {
        const Logic::Player* player = master.Manager.GetPlayer(seat.PlayerId);
        // In a duel every scripted seat is ready at once. In other modes only a seat already
        // picked is; the rest become ready in Announce, when their pick comes.
        const bool turn = master.Context->IsDuel() || (player != nullptr && player->IsPicked);
        if (seat.Bot == 0 && turn) Announce(referee.OnFightReady(seat.PlayerId, Now), referee);
    }
    Deliver(referee);
    std::int32_t next = Now;
    // The end is tested every millisecond but work is done only on the master's steps. With a 16
    // ms step it falls 1, 16, 32 ms after the start, and the bots move before the referee's tick
    // so that it sees what they raised.
    while (!referee.PreparationOver(Now)) {
        ++Now;
        if (Now < next) continue;
        next += StepOf(0);
        master.Clock.Now = Now;
        master.StepRoutines(Now);
        Deliver(referee);
        Announce(referee.Tick(Now), referee);
    }
    return Now - start;
}

HeadlessRound HeadlessBattle::Impl::PlayRound(std::int32_t round, Referee& referee, HeadlessResult& result) {
    const std::int32_t prepareMs = Prepare(round, referee);
    for (std::size_t i = 0; i < Clients.size(); ++i) {
        Client& client = *Clients[i];
        client.Clock.Now = Now;
        client.NextTickMs = Now;
        client.Ended = false;
        client.Digests.clear();
        client.Replayed = false;
        // dumpStart is the dump's size before this round, so a replay cuts off only this round's
        // lines and keeps those of earlier rounds.
        client.OnFrame = [this, &client, &result, i, round, dumpStart = result.Dump[i].size()] {
            const std::int32_t frame = client.Context->Round.Frame;
            // Frame 0 with digests already stored can only mean a second play, as the list was
            // cleared before the round.
            if (frame == 0 && !client.Digests.empty()) {
                // The round played again: its frames replace those of the first play, dump too.
                client.Digests.clear();
                result.Dump[i].resize(dumpStart);
                client.Replayed = true;
            }
            // Runs before the watch and the digest, so a change made here shows in both for the
            // same frame.
            if (Options.Tamper) Options.Tamper(i, round, frame, client.Manager);
            if (Options.Watch) {
                Logic::FieldSnapshot field;
                field.Units = &client.Manager;
                field.BlueCastleHp = client.Controller().CastleHp(Team::Blue);
                field.RedCastleHp = client.Controller().CastleHp(Team::Red);
                for (const Logic::BulletHandle handle : client.Simulation->Bullets().Bullets()) {
                    if (const Logic::BattleBullet* bullet = client.Simulation->Bullets().Get(handle)) field.Bullets.push_back(bullet->LogicPosition);
                }
                Options.Watch(i, round, frame, field);
            }
            // A negative DumpRound dumps DumpFrame of every round. On other frames the digest gets
            // no list and only its value is kept.
            const bool dump = (Options.DumpRound < 0 || round == Options.DumpRound) && frame == Options.DumpFrame;
            Digest::StateDigest digest(Digest::DigestScope::Shared, dump ? &result.Dump[i] : nullptr);
            client.Write(digest);
            client.Digests.push_back(digest.Value());
        };
        client.FinishPreparation();
    }

    Client& master = *Clients[0];
    // The fight's seconds become milliseconds, with a minute on top: a 90 s fight may take 150000
    // ms from here. Running past that is an error, not a draw.
    const std::int32_t limitMs = Now + static_cast<std::int32_t>(master.Context->GetFightDuration(round) * 1000.0f) + 60000;
    // The count so far is the baseline, so only an abort that comes during a later master step
    // counts for this round.
    std::size_t aborts = master.Events.Aborts;
    std::optional<RoundVerdict> verdict;
    for (; Now <= limitMs && !verdict; ++Now) {
        // The master comes first in each millisecond. Once it has a verdict the other clients do
        // not tick any more, so they may stand behind or ahead of its last frame.
        for (std::size_t i = 0; i < Clients.size() && !verdict; ++i) {
            Client& client = *Clients[i];
            if (Now < client.NextTickMs) continue;
            // Adds to the planned time and not to Now, which keeps the steps evenly spaced.
            client.NextTickMs += StepOf(i);
            client.Clock.Now = Now;
            client.Tick(Now);
            if (i != 0) continue;
            if (client.Stats) client.Stats->UpdateFramerateStats(static_cast<float>(StepOf(0)) / 1000.0f);
            client.StepRoutines(Now);
            Deliver(referee);
            const bool aborted = master.Events.Aborts > aborts;
            aborts = master.Events.Aborts;
            verdict = referee.Judge(master.Controller(), *master.Context, aborted);
            const std::int32_t outside = static_cast<std::size_t>(round) < Options.EndRoundAt.size()
                                             ? Options.EndRoundAt[static_cast<std::size_t>(round)]
                                             : -1;
            // Round.Frame is the frame to come, so one less is the last one played. With 200 asked
            // for, this holds from Frame 201 on and the verdict names 200 even if the tick went
            // further. The referee's own verdict takes precedence.
            if (!verdict && outside >= 0 && master.Context->Round.Frame - 1 >= outside) {
                verdict = RoundVerdict{outside, Logic::WinnerType::Nobody, RoundEndReason::Outside};
            }
        }
    }
    if (!verdict) throw std::logic_error("the round did not end within its time limit");
    // Recorded before the history is built, which must include this round.
    referee.Record(*verdict);
    referee.FinishRound(*verdict, round, *master.Context, master.Manager);
    std::vector<Logic::WinnerType> history;
    for (const RoundVerdict& played : referee.Rounds()) history.push_back(played.Winner);
    for (const auto& seat : master.Manager.Players) {
        const bool won = Logic::LogicUtils::IsWinner(verdict->Winner, *seat);
        // A round won by Nobody is lost by no seat.
        const bool lost = verdict->Winner != Logic::WinnerType::Nobody && !won;
        // The last frame goes along because a client that simulated past it has to play the round
        // again up to there.
        SendTo(*seat, PlayerEndRoundData::Create(won, lost, history, {}, verdict->LastFrame));
    }

    HeadlessRound played;
    played.Index = round;
    played.Verdict = *verdict;
    played.PrepareMs = prepareMs;
    for (auto& owned : Clients) {
        Client& client = *owned;
        // Removed only after the end messages, since a replay they set off must still pass its
        // frames through OnFrame to replace the digests. It also captures result by reference and
        // must not outlive the round.
        client.OnFrame = nullptr;
        Digest::StateDigest digest(Digest::DigestScope::Shared);
        client.Write(digest);
        // One more digest, of the state after the round end, closes each list. Difference relies
        // on it being the last.
        client.Digests.push_back(digest.Value());
        played.Digests.push_back(std::move(client.Digests));
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        client.Digests.clear();
        played.Frames.push_back(client.Context->Round.Frame);
        played.Replayed.push_back(client.Replayed);
        played.BlueCastles.push_back(client.Controller().CastleHp(Team::Blue));
        played.RedCastles.push_back(client.Controller().CastleHp(Team::Red));
    }
    return played;
}

HeadlessBattle::HeadlessBattle(const HeadlessContent& content, HeadlessInput input, HeadlessOptions options)
    : _impl(std::make_unique<Impl>(content, std::move(input), std::move(options))) {}

HeadlessBattle::~HeadlessBattle() = default;

HeadlessResult HeadlessBattle::Run() {
    Impl& impl = *_impl;
    HeadlessResult result;
    // Sized before the first round because each client's OnFrame indexes it.
    result.Dump.assign(impl.Clients.size(), {});
    Client& master = *impl.Clients[0];
    const std::int32_t cap = std::max(1, master.Context->GeMaxRoundsCount());
    // Without a configured number of wins a majority of the cap is needed: 3 of 5, and also 3 of
    // 4.
    Referee referee(impl.WinRounds > 0 ? impl.WinRounds : cap / 2 + 1, cap);
    if (master.Stats) {
        if (const Logic::Player* opponent = master.FirstOpponent()) master.Stats->LogBattleStart(*opponent);
    }
    auto start = std::make_shared<PlayerStartBattleData>();
    start->Id = impl.Input.Seats[0].PlayerId;
    impl.Raise(0, start);
    for (std::int32_t round = 0; !referee.BattleOver(); ++round) {
        result.Rounds.push_back(impl.PlayRound(round, referee, result));
    }
    std::vector<Logic::WinnerType> history;
    for (const RoundVerdict& played : referee.Rounds()) history.push_back(played.Winner);
    result.Winner = referee.BattleWinner();
    for (const auto& seat : master.Manager.Players) {
        const bool won = Logic::LogicUtils::IsWinner(result.Winner, *seat);
        impl.SendTo(*seat, PlayerBattleFinishData::Create(history, won, master.Seating->GetOpponentInfo(*seat).Nick,
                                                          result.Winner));
    }
    for (const auto& client : impl.Clients) result.Refused += client->Refused;
    return result;
}

// Gives an empty string when every client agrees with the master, else describes the first
// difference found, by round and then by client. The named field comes from a second run, so the
// same input and options must lead to the same battle.
std::string HeadlessBattle::Difference(const HeadlessContent& content, const HeadlessInput& input,
                                       const HeadlessOptions& options, const HeadlessResult& result) {
    for (const HeadlessRound& round : result.Rounds) {
        const auto& master = round.Digests[0];
        for (std::size_t c = 1; c < round.Digests.size(); ++c) {
            const auto& mine = round.Digests[c];
            const std::size_t common = std::min(master.size(), mine.size());
            std::size_t frame = 0;
            while (frame < common && master[frame] == mine[frame]) ++frame;
            const std::string client = " on client " + std::to_string(c);
            const std::string where = "round " + std::to_string(round.Index) + " ";
            if (frame == common) {
                if (master.size() == mine.size()) continue;
                // One list is the start of the other: all shared digests agree and only the counts
                // are left to report.
                return where + std::to_string(mine.size()) + " digests vs " + std::to_string(master.size()) + client;
            }
            // The last digest of a list is taken after the round end, not in a frame, so no frame
            // dump could show it.
            if (frame + 1 == master.size() || frame + 1 == mine.size()) return where + "after the round end" + client;
            // The copy keeps the callbacks, so a Tamper that caused the difference causes it
            // again; Watch and OnFinish are called again as well.
            HeadlessOptions again = options;
            again.DumpRound = round.Index;
            // Digests start at frame 0 and gain one per frame, so the index is the frame number.
            again.DumpFrame = static_cast<std::int32_t>(frame);
            HeadlessBattle replay(content, input, again);
            const HeadlessResult dumped = replay.Run();
            const auto& a = dumped.Dump[0];
            const auto& b = dumped.Dump[c];
            const std::size_t line = Digest::FirstLineApart(a, b);
            const std::string at = where + "frame " + std::to_string(frame) + ": ";
            // Reaching the end of either list leaves no pair of lines to quote.
            if (line == a.size() || line == b.size()) return at + "a list of another length" + client;
            return at + a[line].Field + " = " + a[line].Value + " vs " + b[line].Value + client;
        }
    }
    return {};
}

std::string WinnerName(Logic::WinnerType winner) {
    switch (winner) {
        case Logic::WinnerType::Blue:
            return "Blue";
        case Logic::WinnerType::Red:
            return "Red";
        // Every value other than Blue and Red gets this name.
        default:
            return "Nobody";
    }
}

}  // namespace ORV::Battle::Testing
