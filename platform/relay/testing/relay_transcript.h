#pragma once
// Test helper: records every callback of one relay client as a line of text, in order, so a
// test compares what clients saw ("entered 2 u2", "event 150 from 1: 7", "master 3").

#include <string>
#include <vector>

#include "platform/relay/room_client.h"

namespace Platform::Relay::Testing {

class RelayTranscript final : public IConnectionCallbacks,
                              public IMatchmakingCallbacks,
                              public IInRoomCallbacks,
                              public IOnEventCallback {
public:
    explicit RelayTranscript(IRoomClient& client);
    ~RelayTranscript() override;
    RelayTranscript(const RelayTranscript&) = delete;
    RelayTranscript& operator=(const RelayTranscript&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Has(const std::string& line) const;
    // Lines that start with the prefix, in order.
    std::vector<std::string> Starting(const std::string& prefix) const;
    void Add(std::string line) { _lines.push_back(std::move(line)); }

    void OnConnectedToServer() override;
    void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& answer) override;
    void OnCustomAuthenticationFailed(const std::string& message) override;
    void OnDisconnected(DisconnectCause cause) override;
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnPlayerEnteredRoom(const Player& player) override;
    void OnPlayerLeftRoom(const Player& player) override;
    void OnMasterClientSwitched(const Player& player) override;
    void OnRoomPropertiesUpdate(const Properties& changes) override;
    void OnPlayerPropertiesUpdate(const Player& player, const Properties& changes) override;
    void OnEvent(const EventData& event) override;

private:
    IRoomClient& _client;
    std::vector<std::string> _lines;
};

}  // namespace Platform::Relay::Testing
