#pragma once
// A loopback event server over TCP: takes the client's plain frames, answers each command as
// the ReplyScript says, pushes on demand, and misbehaves as the FaultPlan's tcp.* knobs say.
// It listens on 127.0.0.1 (port 0: any free port) and runs on a thread of its own, joined by
// the destructor. Every frame in and out goes to the Recorder.

#include <memory>
#include <string>

#include "core/amf/amf.h"

namespace Modules::ServerConnection::Testing {

class FaultPlan;
class Recorder;
class ReplyScript;

class EsrvPeer {
public:
    EsrvPeer(FaultPlan& faults, Recorder& recorder, const ReplyScript& script, int port = 0);
    ~EsrvPeer();
    EsrvPeer(const EsrvPeer&) = delete;
    EsrvPeer& operator=(const EsrvPeer&) = delete;

    int Port() const;
    // Sends the message to every open connection.
    void Push(const Amf& message);
    // Connections accepted so far.
    int Accepted() const;

    // The io thread's side, shared with the connections it serves.
    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Modules::ServerConnection::Testing
