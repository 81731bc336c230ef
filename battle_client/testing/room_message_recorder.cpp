/*
 * Sits in front of a relay client and logs battle messages in both directions while passing the
 * calls on. Sends arrive through RaiseEvent because Install attaches the recorder to NetworkUtils;
 * receipts arrive through OnEvent because Install also registers it as a callback target. Both
 * paths build their entry with Now and append to one list, so the list's order is the order of the
 * calls.
 */
#include "battle_client/testing/room_message_recorder.h"

#include "core/battle_net/network_utils.h"
#include "platform/engine/time.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Network::NetworkUtils;
using Platform::Relay::ReceiverGroup;

// The inner client is held by reference and must outlive an installed recorder, whose destructor
// still calls it.
RoomMessageRecorder::RoomMessageRecorder(Platform::Relay::IRelayClient& inner, std::function<std::int32_t()> round)
    : _inner(inner), _round(std::move(round)) {}

RoomMessageRecorder::~RoomMessageRecorder() { Uninstall(); }

void RoomMessageRecorder::Install() {
    if (_installed) return;
    _installed = true;
    _inner.AddCallbackTarget(*this);
    NetworkUtils::Attach(this);
}

void RoomMessageRecorder::Uninstall() {
    if (!_installed) return;
    // Cleared so that the destructor does nothing after an explicit Uninstall.
    _installed = false;
    // Done whichever client is attached by now, so the relay is not left with a target that is
    // about to be destroyed.
    _inner.RemoveCallbackTarget(*this);
    if (NetworkUtils::Client() == this) NetworkUtils::Attach(&_inner);
}

void RoomMessageRecorder::Reattach() {
    // Takes over only from the inner client; any other attached client stays. The callback
    // registration is still in place and is not repeated.
    if (_installed && NetworkUtils::Client() == &_inner) NetworkUtils::Attach(this);
}

RoomMessage RoomMessageRecorder::Now(bool sent, std::uint8_t code, int sender, std::string receivers) const {
    RoomMessage message;
    message.Sent = sent;
    message.Code = code;
    message.Sender = sender;
    message.Receivers = std::move(receivers);
    message.Frame = static_cast<std::int64_t>(Platform::Engine::Time::FrameCount());
    // Calling an empty std::function would throw, hence the test.
    message.Round = _round ? _round() : 0;
    return message;
}

bool RoomMessageRecorder::RegisterType(std::type_index type, std::uint8_t code,
                                       Platform::Relay::SerializeMethod serialize,
                                       Platform::Relay::DeserializeMethod deserialize) {
    return _inner.RegisterType(type, code, std::move(serialize), std::move(deserialize));
}

bool RoomMessageRecorder::RaiseEvent(std::uint8_t code, const std::any& content,
                                     const Platform::Relay::RaiseEventOptions& options,
                                     const Platform::Relay::SendOptions& sendOptions) {
    std::string receivers;
    // A nonzero group is tested first and wins over Receivers: group 2 with All is logged as
    // "group 2".
    if (options.InterestGroup != 0) {
        receivers = "group " + std::to_string(options.InterestGroup);
    } else if (options.Receivers == ReceiverGroup::MasterClient) {
        receivers = "master";
    } else if (options.Receivers == ReceiverGroup::All) {
        receivers = "all";
    } else {
        receivers = "others";
    }
    // Logged before forwarding, so a receipt delivered during the call lands after its send. The
    // entry stays even if the inner client returns false.
    _messages.push_back(Now(true, code, _inner.LocalActorNumber(), std::move(receivers)));
    return _inner.RaiseEvent(code, content, options, sendOptions);
}

bool RoomMessageRecorder::ChangeGroups(std::span<const std::uint8_t> groupsToRemove,
                                       std::span<const std::uint8_t> groupsToAdd) {
    return _inner.ChangeGroups(groupsToRemove, groupsToAdd);
}

void RoomMessageRecorder::OnEvent(const Platform::Relay::EventData& event) {
    // The relay's own records (scene loads, properties) carry codes from 200 up.
    if (event.Code >= 200) return;
    _messages.push_back(Now(false, event.Code, event.Sender, "self"));
}

std::string ToString(const RoomMessage& message) {
    // std::to_string prints the 8-bit code as a number, not a character: "101 from 1 to self at
    // round 0 frame 40".
    return std::to_string(message.Code) + (message.Sent ? " sent by " : " from ") + std::to_string(message.Sender) +
           " to " + message.Receivers + " at round " + std::to_string(message.Round) + " frame " +
           std::to_string(message.Frame);
}

}  // namespace ORV::Battle::Controllers::Testing
