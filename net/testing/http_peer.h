#pragma once
// A loopback HTTP or HTTPS server for the client API and the event server's long-poll
// transport: POST "/api/client.php?action=..." answers the ReplyScript's JSON; POST "/{key}"
// with a body is a command (answered 200, its reply queued for the next poll), without a body a
// long poll (held until a frame is queued or http.hold_ms passes); GET "/content/..." serves the
// files of a folder; POST "/_peer/faults" takes a JSON object of knobs. The FaultPlan's http.*
// knobs (https.* for the HTTPS peer) bend the answers. Runs on its own threads, stopped and joined by the destructor.

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/amf/amf.h"

namespace httplib {
class Server;
}

namespace Modules::ServerConnection::Testing {

class FaultPlan;
class Recorder;
class ReplyScript;

class HttpPeer {
public:
    struct Tls {
        std::string CertificatePath;
        std::string KeyPath;
    };

    // No `tls`: plain HTTP. An empty `contentFolder` serves no files.
    HttpPeer(FaultPlan& faults, Recorder& recorder, const ReplyScript& script, std::optional<Tls> tls,
             std::string contentFolder = {}, int port = 0);
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:port" or "https://127.0.0.1:port".
    std::string BaseUrl() const;
    // Queues a message for the next long poll of every session key seen so far.
    void Push(const Amf& message);

private:
    void Routes();
    std::string PollBody(const std::string& payload) const;
    // A frame for the next poll, or nothing once the hold ran out or the peer stops.
    std::optional<std::string> WaitForFrame(const std::string& key, long long holdMs);

    FaultPlan& _faults;
    Recorder& _recorder;
    const ReplyScript& _script;
    bool _tls;
    // Its knobs: "http." or "https.", so that one plan can bend the two peers apart.
    std::string _knob;
    std::string _contentFolder;
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _queued;
    // Frames waiting for a poll, by session key: a poll the client gave up on can't take
    // another session's frames.
    std::map<std::string, std::deque<std::string>> _frames;
    bool _stopping = false;
};

}  // namespace Modules::ServerConnection::Testing
