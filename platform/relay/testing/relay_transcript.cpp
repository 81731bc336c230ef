/*
 * Turns the callbacks of one client into lines of text, kept in the order they arrive. It listens
 * from construction to destruction, and scripts may add lines of their own in between. The exact
 * wording matters: waits and expected transcripts compare whole lines, and RelayScene::Join looks
 * for "joined" at the start or "failed" anywhere.
 */
#include "platform/relay/testing/relay_transcript.h"

#include <algorithm>

namespace Platform::Relay::Testing {

RelayTranscript::RelayTranscript(IRoomClient& client) : _client(client) { AddCallbackTargets(_client, *this); }
// Uses the client, so the client must still be alive here.
RelayTranscript::~RelayTranscript() { RemoveCallbackTargets(_client, *this); }

bool RelayTranscript::Has(const std::string& line) const {
    // Compares whole lines: "entered 2" doesn't find "entered 2 u2".
    return std::find(_lines.begin(), _lines.end(), line) != _lines.end();
}

std::vector<std::string> RelayTranscript::Starting(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : _lines)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

void RelayTranscript::OnConnectedToServer() { Add("connected"); }
void RelayTranscript::OnCustomAuthenticationResponse(const std::map<std::string, std::string>& answer) {
    std::string line = "authenticated";
    // The map iterates in key order, so the line doesn't depend on the order in which the answer
    // was filled.
    for (const auto& [key, value] : answer) line += " " + key + "=" + value;
    Add(line);
}
void RelayTranscript::OnCustomAuthenticationFailed(const std::string& message) { Add("authentication failed: " + message); }
void RelayTranscript::OnDisconnected(DisconnectCause cause) { Add("disconnected " + std::string(ToString(cause))); }
void RelayTranscript::OnCreatedRoom() { Add("created"); }
void RelayTranscript::OnJoinedRoom() {
    const auto room = _client.CurrentRoom();
    // The count is read as the callback runs: the second player into a room gets "joined 2 of 2".
    // Without a current room it is 0.
    Add("joined " + std::to_string(_client.LocalActorNumber()) + " of " + std::to_string(room ? room->PlayerCount() : 0));
}
void RelayTranscript::OnCreateRoomFailed(int code, const std::string& message) {
    Add("create failed " + std::to_string(code) + " " + message);
}
void RelayTranscript::OnJoinRoomFailed(int code, const std::string& message) {
    Add("join failed " + std::to_string(code) + " " + message);
}
void RelayTranscript::OnPlayerEnteredRoom(const Player& player) {
    Add("entered " + std::to_string(player.ActorNumber) + " " + player.UserId);
}
void RelayTranscript::OnPlayerLeftRoom(const Player& player) { Add("left " + std::to_string(player.ActorNumber)); }
void RelayTranscript::OnMasterClientSwitched(const Player& player) { Add("master " + std::to_string(player.ActorNumber)); }
void RelayTranscript::OnRoomPropertiesUpdate(const Properties& changes) {
    // One line per changed key, so an update of two keys gives two lines and an empty one gives
    // none.
    for (const auto& [key, value] : changes) Add("room " + key + "=" + ToString(value));
}
void RelayTranscript::OnPlayerPropertiesUpdate(const Player& player, const Properties& changes) {
    for (const auto& [key, value] : changes)
        Add("player " + std::to_string(player.ActorNumber) + " " + key + "=" + ToString(value));
}
void RelayTranscript::OnEvent(const EventData& event) {
    std::string content = "none";
    // Only a 32-bit integer is shown; the pointer form of any_cast gives null for other types
    // instead of throwing, and the content stays "none". Even a 64-bit integer reads as "none", so
    // scripts send std::int32_t.
    if (const auto* number = std::any_cast<std::int32_t>(&event.CustomData)) content = std::to_string(*number);
    Add("event " + std::to_string(event.Code) + " from " + std::to_string(event.Sender) + ": " + content);
}

}  // namespace Platform::Relay::Testing
