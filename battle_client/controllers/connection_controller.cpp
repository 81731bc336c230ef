/*
 * Turns the stream events and Tick into a ping monitor whose state is a few ids and times.
 * TeamsReady switches it on; each Tick then lets Check judge the pings already out before Send
 * adds another. OnPingAccept only moves ids and times, so a wait that an answer ends is lowered by
 * the next Check. The wait travels through the context's WaitingForMaster value, and this class's
 * own subscription to it drives the overlay.
 */
#include "battle_client/controllers/connection_controller.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player.h"
#include "core/events/streams.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;

ConnectionController::ConnectionController(ConnectionDeps deps) : _deps(std::move(deps)) {}

ConnectionController::~ConnectionController() { Dispose(); }

void ConnectionController::Initialize() {
    using namespace Payloads;
    Streams::AddRange(
        _disposable, Streams::Subscribe(UiEvent::TeamsReady, [this] { OnTeamsReady(); }),
        Streams::Subscribe<std::shared_ptr<Logic::BattleContext>>(
            UiEvent::RestartOffline, [this](const std::shared_ptr<Logic::BattleContext>&) { OnRestartOffline(); }),
        Streams::Subscribe<std::shared_ptr<PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish, [this](const std::shared_ptr<PlayerBattleFinishData>&) { OnBattleFinish(); }),
        Streams::Subscribe<std::shared_ptr<PlayerPingAcceptData>>(
            NetPlayerEvent::PingAccept,
            [this](const std::shared_ptr<PlayerPingAcceptData>& data) {
                if (data) OnPingAccept(*data);
            }),
        Streams::Subscribe<std::shared_ptr<MasterPingData>>(
            NetMasterEvent::MasterPing,
            [this](const std::shared_ptr<MasterPingData>& data) {
                if (data) OnMasterPing(*data);
            }),
        _deps.Context.WaitingForMaster.Subscribe([this](const bool& waiting) { OnWaitingForMasterValueChanged(waiting); }),
        _deps.Context.BattlePhase.Subscribe([this](const Logic::BattlePhase& phase) {
            // The end of the battle closes the overlay at once, without the fade. Clearing
            // _overlayCloseAt as well keeps Tick from closing it a second time.
            if (phase == Logic::BattlePhase::BattleFinished && _overlayOpen) {
                _overlayOpen = false;
                _overlayCloseAt = -1;
                Modules::UI::ScreenTypeExt::Close(ScreenType::BattleUpdate);
            }
        }));
}

void ConnectionController::Dispose() { _disposable.Dispose(); }

double ConnectionController::RealNow() const {
    return _deps.RealTime ? _deps.RealTime() : Platform::Engine::Time::RealtimeSinceStartup();
}

bool ConnectionController::Finished() const {
    return _deps.Context.BattlePhase.Value() == Logic::BattlePhase::BattleFinished;
}

void ConnectionController::Deactivate() {
    _isActive = false;
    // The check loop ends with the monitoring, and with it the wait.
    _waitRaised = false;
    SetWaiting(false);
}

void ConnectionController::OnRestartOffline() {
    // Making the two ids equal leaves Unanswered false, so a later activation does not start with
    // an overdue ping.
    Deactivate();
    // Pings to the old master stay unanswered; nobody waits for them now.
    _lastAcceptedPingId = _lastSentPingId;
}

void ConnectionController::SetWaiting(bool waiting) {
    // Writes only a change, so the repeated calls from Send on the master do not touch the value.
    if (_deps.Context.WaitingForMaster.Value() != waiting) _deps.Context.WaitingForMaster.Value(waiting);
}

void ConnectionController::Tick() {
    const int relayMs = _deps.RelayRoundTripMs ? _deps.RelayRoundTripMs() : 0;
    _deps.Context.PhotonRoundTripTime.ComputeAverage(static_cast<float>(relayMs) / 1000.0f);
    const double now = RealNow();
    // Stands before the _isActive test because Deactivate can start a fade-out; behind that test
    // the overlay would stay open once monitoring stops.
    if (_overlayCloseAt >= 0 && now >= _overlayCloseAt) {
        _overlayCloseAt = -1;
        _overlayOpen = false;
        Modules::UI::ScreenTypeExt::Close(ScreenType::BattleUpdate);
    }
    if (!_isActive) return;
    Check(now);
    Send(now);
}

void ConnectionController::Check(double now) {
    // A finished battle counts as answered here, so a wait still raised is dropped below even
    // though pings are outstanding.
    if (Unanswered() && !Finished()) {
        // The comparison is strict: with an interval of 1 s and the oldest ping sent at 1.25, a
        // frame at 2.25 does not raise the wait and one at 2.5 does.
        if (!_waitRaised && now - _oldestUnansweredTime > static_cast<double>(_deps.MasterPingInterval)) {
            _waitRaised = true;
            SetWaiting(true);
        }
        return;
    }
    if (_waitRaised) {
        _waitRaised = false;
        SetWaiting(false);
    }
}

void ConnectionController::Send(double now) {
    // The first active frame only remembers the own player and sets the schedule, so the first
    // ping leaves one interval later.
    if (!_started) {
        _started = true;
        _self = _deps.Teams.Self;
        _nextSendTime = now + _deps.MasterPingInterval;
        return;
    }
    if (now < _nextSendTime) return;
    // Counted from now and not from the missed deadline, so a long frame delays the next ping
    // instead of causing a burst. The finished and master branches below run at this pace too.
    _nextSendTime = now + _deps.MasterPingInterval;
    if (Finished()) {
        _isActive = false;
        return;
    }
    if (IsMaster()) {
        // The master never waits for itself; pings to a former master no longer count.
        _deps.Context.MasterRoundTripTime().ComputeAverage(0.0f);
        _lastAcceptedPingId = _lastSentPingId;
        _waitRaised = false;
        SetWaiting(false);
        return;
    }
    if (_self == nullptr) return;
    // Must be read before _lastSentPingId moves on; afterwards Unanswered would be true and the
    // oldest time would never restart.
    const bool wasAnswered = !Unanswered();
    _lastSendTime = now;
    _lastSentPingId = _deps.Teams.GetNextPingId(*_self);
    // The slot is the id modulo 16, so ping 20 overwrites ping 4; the id stored beside the time
    // tells a reader which of them the slot holds.
    _sent[static_cast<std::size_t>(_lastSentPingId) % SentKept] = {_lastSentPingId, now};
    if (wasAnswered) _oldestUnansweredTime = now;
    if (_firstSentPingId < 0) _firstSentPingId = _lastSentPingId;
    // Raised last, so an answer that came back during the call would already find the new id and
    // send time.
    Streams::Raise(NetMasterEvent::MasterPing, Payloads::MasterPingData::Create(_self->PlayerId, _lastSentPingId));
}

void ConnectionController::OnPingAccept(const Payloads::PlayerPingAcceptData& data) {
    // Only the master's answers pass the gate; one naming a ping never sent counts for nothing.
    if (_firstSentPingId < 0 || data.PingId < _firstSentPingId || data.PingId > _lastSentPingId) {
        Platform::Log::Info("#logic# answer to ping " + std::to_string(data.PingId) + " that was not sent");
        return;
    }
    // Answers can arrive out of order; an older one never moves the accepted id back.
    if (data.PingId > _lastAcceptedPingId) _lastAcceptedPingId = data.PingId;
    if (_lastAcceptedPingId == _lastSentPingId) {
        // _lastSendTime belongs to the latest ping alone, so only an answer to that one yields a
        // round-trip sample.
        _deps.Context.MasterRoundTripTime().ComputeAverage(static_cast<float>(std::fabs(RealNow() - _lastSendTime)));
        return;
    }
    Platform::Log::Info("#logic# lost pings: " + std::to_string(std::abs(_lastAcceptedPingId - _lastSentPingId)));
    // The next ping after the one answered is now the oldest unanswered; one too old to be kept
    // leaves the measure where it was, older still.
    const Sent& next = _sent[static_cast<std::size_t>(_lastAcceptedPingId + 1) % SentKept];
    // With 3 accepted and 20 sent, the slot of ping 4 already holds ping 20; the ids differ and
    // the earlier time stays. The lookup relies on ping ids being consecutive.
    if (next.Id == _lastAcceptedPingId + 1) _oldestUnansweredTime = next.Time;
}

// Echoes the ping's id to the player it names, which lets the sender match answer and ping. An id
// without a player in Teams gets no answer.
void ConnectionController::OnMasterPing(const Payloads::MasterPingData& data) {
    if (const Logic::Player* player = _deps.Teams.GetPlayer(data.PlayerId)) {
        player->Send(Payloads::PlayerPingAcceptData::Create(data.PingId));
    }
}

void ConnectionController::OnWaitingForMasterValueChanged(bool waiting) {
    // Drops notifications that repeat the last value, so a fade starts once per change.
    if (waiting == _lastWaiting) return;
    _lastWaiting = waiting;
    Platform::Log::Info(std::string("#logic# WaitingForMaster: ") + (waiting ? "True" : "False"));
    if (waiting) {
        if (Finished() || !_isActive) return;
        // A wait that returns during the fade-out cancels the pending close, and the window still
        // open fades in again.
        _overlayCloseAt = -1;
        if (!_overlayOpen) Modules::UI::ScreenTypeExt::Open(ScreenType::BattleUpdate, {}, true);
        _overlayOpen = true;
        if (auto* window = Modules::UI::Window::GetWindow(ScreenType::BattleUpdate)) {
            window->SetState(Modules::UI::StateRole::FadeIn);
        }
        return;
    }
    // A close already scheduled keeps its time and is not pushed back.
    if (!_overlayOpen || _overlayCloseAt >= 0) return;
    if (auto* window = Modules::UI::Window::GetWindow(ScreenType::BattleUpdate)) {
        window->SetState(Modules::UI::StateRole::FadeOut);
    }
    _overlayCloseAt = RealNow() + OverlayFadeOutSeconds;
}

}  // namespace ORV::Battle::Controllers
