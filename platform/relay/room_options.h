#pragma once
// How a room is created: its player limit and whether players' user ids are published.

namespace Platform::Relay {

struct RoomOptions {
    int MaxPlayers = 0;  // 0: no limit
    bool PublishUserId = false;
};

// Failure codes of the create and join failed callbacks.
enum class RoomError {
    GameFull = 32765,
    GameClosed = 32764,
    GameDoesNotExist = 32758,
    NoRandomMatchFound = 32760,
    OperationFailed = 32752,
};

}  // namespace Platform::Relay
