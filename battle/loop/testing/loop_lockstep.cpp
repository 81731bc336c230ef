/*
 * Plays the clients in turn on one thread against a common millisecond counter, which makes a
 * round repeatable. PlayLockstepRound collects a digest per simulated frame through each field's
 * frame hook and stops all clients once the first one's round is judged over. LockstepDifference
 * compares those lists and relies on a second run going exactly like the first, so Place and
 * Tamper must act alike each time they are called.
 */
#include "battle/loop/testing/loop_lockstep.h"

#include <algorithm>
#include <utility>

#include "battle/digest/battle_digests.h"
#include "battle/digest/unit_digests.h"
#include "battle/loop/loop_digest.h"

namespace ORV::Battle::Testing {

namespace {

// The reveal ends at a set time of the client's clock.
class TimedReveal final : public Logic::ILoopViews {
public:
    explicit TimedReveal(std::int32_t endMs) : _endMs(endMs) {}
    // A reveal counts as playing for as long as its callback is held. Deaths finish at once, so no
    // unit waits for a view.
    bool IsRevealPlaying() const override { return static_cast<bool>(_finished); }
    void PlayReveal(std::function<void()> finished) override { _finished = std::move(finished); }
    void PlayDeath(Logic::BattleUnit&, std::function<void()> finished) override { finished(); }
    void ShowDamage(Logic::BattleUnit&, const Logic::BattleBullet*) override {}
    // Before each tick.
    void Update(std::int32_t nowMs) {
        if (_finished && nowMs >= _endMs) {
            // The callback is taken out and cleared before it is called. While it runs the reveal
            // already counts as over, and a new reveal started from inside it is not wiped.
            auto finished = std::move(_finished);
            _finished = nullptr;
            finished();
        }
    }

private:
    std::int32_t _endMs;
    std::function<void()> _finished;
};

// Reveal is declared before Field and so destroyed after it, because the field's loop was given a
// raw pointer to it.
struct Seat {
    std::unique_ptr<TimedReveal> Reveal;
    std::unique_ptr<LoopField> Field;
    std::vector<std::uint64_t> Digests;
    std::int32_t NextTickMs = 0;
};

// Used for the frame digests and the final one alike, so that they cover the same state. The order
// of the sections is part of the digest.
void Write(Digest::StateDigest& digest, const LoopField& field) {
    Digest::DigestContext(digest, field.Field.Context);
    Digest::DigestUnits(digest, field.Field.Manager);
    Digest::DigestMobs(digest, field.Field.Manager, field.Mobs);
    Digest::DigestCastles(digest, field.Controller);
    Digest::DigestLoop(digest, field.Controller, field.Field.Manager);
}

}  // namespace

LockstepResult PlayLockstepRound(const LockstepFight& fight, std::int32_t dumpFrame,
                                 std::vector<std::vector<Digest::DigestLine>>* dumps) {
    // Sized once and never grown: the frame hooks below keep references to these seats.
    std::vector<Seat> seats(fight.Clients.size());
    if (dumps != nullptr) dumps->assign(seats.size(), {});
    for (std::size_t i = 0; i < seats.size(); ++i) {
        Seat& seat = seats[i];
        seat.Reveal = std::make_unique<TimedReveal>(fight.Clients[i].RevealEndMs);
        // Each client works on its own copy of the setup, differing only in its views.
        LoopFieldSetup setup = fight.Setup;
        setup.Views = seat.Reveal.get();
        seat.Field = std::make_unique<LoopField>(setup);
        LoopField& field = *seat.Field;
        fight.Place(field);
        field.Talents.OnFrameTick = [&fight, &field, &seat, i, dumpFrame, dumps] {
            const std::int32_t frame = field.Frame();
            // Tampering comes before the digest, so a change shows in the digest of the same
            // frame.
            if (fight.Tamper) fight.Tamper(i, frame, field);
            Digest::StateDigest digest(Digest::DigestScope::Shared,
                                       dumps != nullptr && frame == dumpFrame ? &(*dumps)[i] : nullptr);
            Write(digest, field);
            seat.Digests.push_back(digest.Value());
        };
        field.Field.Clock.Now = 0;
        field.StartFight();
    }

    LockstepResult result;
    Referee referee(1, 1);
    LoopField& master = *seats[0].Field;
    std::size_t aborts = 0;
    bool ended = false;
    for (std::int32_t now = 0; now <= fight.LimitMs && !ended; ++now) {
        for (std::size_t i = 0; i < seats.size(); ++i) {
            Seat& seat = seats[i];
            if (now < seat.NextTickMs) continue;
            // A step of 16 ticks at 0, 16, 32 and a step of 117 at 0, 117, 234. A step of 0 or
            // less counts as 1.
            seat.NextTickMs += std::max(1, fight.Clients[i].StepMs);
            // The reveal is updated first, so a tick at exactly its end time already runs without
            // it.
            seat.Reveal->Update(now);
            seat.Field->TickAt(now);
            if (i != 0) continue;
            // True only if this tick added an abort: a count going from 0 to 1 is passed on once,
            // and the next tick compares against 1.
            const bool aborted = master.Events.Aborts.size() > aborts;
            aborts = master.Events.Aborts.size();
            if (auto verdict = referee.Judge(master.Controller, master.Field.Context, aborted)) {
                result.Verdict = *verdict;
                ended = true;
                // The other clients are not ticked at this millisecond, so they may stand at an
                // earlier frame when they are handed the last one below.
                break;
            }
        }
    }
    for (Seat& seat : seats) {
        LoopField& field = *seat.Field;
        // When the limit passes without a verdict, no round end is sent and the verdict keeps its
        // defaults, but the closing digest is still taken.
        if (ended) field.Controller.OnRoundFinished(result.Verdict.LastFrame);
        Digest::StateDigest digest(Digest::DigestScope::Shared);
        Write(digest, field);
        seat.Digests.push_back(digest.Value());
        result.Digests.push_back(std::move(seat.Digests));
        result.Frames.push_back(field.Frame());
        result.BlueCastles.push_back(field.Controller.CastleHp(Logic::Team::Blue));
        result.RedCastles.push_back(field.Controller.CastleHp(Logic::Team::Red));
    }
    return result;
}

std::string LockstepDifference(const LockstepFight& fight, const LockstepResult& result) {
    // Needs a result with at least one client, since the first list is the measure for the others.
    const std::vector<std::uint64_t>& master = result.Digests[0];
    for (std::size_t c = 1; c < result.Digests.size(); ++c) {
        const std::vector<std::uint64_t>& mine = result.Digests[c];
        const std::size_t common = std::min(master.size(), mine.size());
        std::size_t frame = 0;
        while (frame < common && master[frame] == mine[frame]) ++frame;
        const std::string client = " on client " + std::to_string(c);
        // The shared part is equal, so only the lengths can differ: 40 digests against the
        // master's 42 are reported as a client that ran fewer frames.
        if (frame == common) {
            if (master.size() == mine.size()) continue;
            return std::to_string(mine.size()) + " digests vs " + std::to_string(master.size()) + client;
        }
        // The last digest is taken after the round end, not at a frame's start.
        if (frame + 1 == master.size() || frame + 1 == mine.size()) return "after the round end" + client;
        std::vector<std::vector<Digest::DigestLine>> dumps;
        // The index of a digest serves as its frame number, which holds as long as the hook runs
        // once per frame from frame 0.
        PlayLockstepRound(fight, static_cast<std::int32_t>(frame), &dumps);
        const auto& a = dumps[0];
        const auto& b = dumps[c];
        const std::size_t line = Digest::FirstLineApart(a, b);
        const std::string where = "frame " + std::to_string(frame) + ": ";
        // An index at the end of either dump has no line to read there, so this check must come
        // before a[line] and b[line].
        if (line == a.size() || line == b.size()) return where + "a list of another length" + client;
        return where + a[line].Field + " = " + a[line].Value + " vs " + b[line].Value + client;
    }
    return {};
}

}  // namespace ORV::Battle::Testing
