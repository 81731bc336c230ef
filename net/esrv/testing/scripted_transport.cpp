/*
 * Plays the server's end of an event-server connection inside a test. Maker gives the client a
 * factory whose transports hand what they send to Sent and take in what the test passes to Reply,
 * Push or Fail. The server points at the newest transport through _current, and a transport that
 * is destroyed clears that pointer through Gone. Scripted successes and failures and the automatic
 * login answers go through the main-thread queue, so a test must drain it to see them.
 */
#include "net/esrv/testing/scripted_transport.h"

#include <algorithm>

#include "net/testing/peer_frames.h"

namespace Modules::ServerConnection::Testing {

class ScriptedTransport final : public ServerConnection2ThreadsBase {
public:
    ScriptedTransport(ScriptedServer& server, int link, ORV::Loader::Transport kind)
        : ServerConnection2ThreadsBase(server._mainThread, std::chrono::milliseconds(0)),
          _server(server),
          _link(link),
          _kind(kind) {}
    ~ScriptedTransport() override {
        ScriptedTransport::Close();
        // Clears the server's pointer if this link is still the current one; the server must
        // therefore outlive its transports.
        _server.Gone(*this);
    }

    // Resolved from the start: the scripted outcome reaches the client through OnSuccess or
    // OnError instead.
    Platform::Promises::Promise<> WhenConnected() override { return Platform::Promises::Promise<>::Resolved(); }
    void Send(std::vector<std::uint8_t> bytes) override {
        // A closed link drops the bytes: they are neither recorded as a request nor confirmed.
        if (_closed) return;
        _server.Sent(*this, bytes);
        if (_server.ConfirmSends) DeliverSendSuccess();
    }
    void SendSync(std::vector<std::uint8_t> bytes) override { Send(std::move(bytes)); }
    void Close() override {
        _closed = true;
        ServerConnection2ThreadsBase::Close();
    }

    void Receive(const std::vector<std::uint8_t>& payload) {
        if (!_closed) DeliverData(payload.data(), static_cast<int>(payload.size()));
    }
    void Fail(const std::string& message) {
        if (!_closed) PostSendError(message);
    }

    int Link() const { return _link; }
    ORV::Loader::Transport Kind() const { return _kind; }

private:
    ScriptedServer& _server;
    int _link;
    ORV::Loader::Transport _kind;
    bool _closed = false;
};

ScriptedServer::ScriptedServer(std::shared_ptr<Network::MainThreadQueue> mainThread)
    : _mainThread(std::move(mainThread)) {}

ScriptedServer::~ScriptedServer() = default;

ORV::Loader::TransportMaker ScriptedServer::Maker() {
    return [this](const ORV::Loader::TransportRequest& request)
               -> std::unique_ptr<ServerConnection2ThreadsBase> {
        ++_created;
        _kinds.push_back(request.Kind);
        const Creation creation = Creations.empty() ? Creation::Succeed : Creations.front();
        if (!Creations.empty()) Creations.pop_front();
        auto transport = std::make_unique<ScriptedTransport>(*this, _created, request.Kind);
        // The new link becomes the current one even when its creation is to fail, and an older
        // link gets no more replies.
        _current = transport.get();
        switch (creation) {
            case Creation::Succeed:
                _mainThread->Post([success = request.OnSuccess] { success(); });
                break;
            case Creation::Fail:
                _mainThread->Post([error = request.OnError] {
                    error(std::make_exception_ptr(std::runtime_error("Connect socket")));
                });
                break;
            // Holds one request only; a second pending creation replaces the first.
            case Creation::Pending: _pending = request; break;
        }
        return transport;
    };
}

void ScriptedServer::FinishCreation(bool success) {
    // Emptied before the callback runs, so a new pending creation made inside it is kept, and a
    // second call does nothing.
    auto pending = std::exchange(_pending, {});
    if (success && pending.OnSuccess) pending.OnSuccess();
    if (!success && pending.OnError) pending.OnError(std::make_exception_ptr(std::runtime_error("Connect socket")));
}

void ScriptedServer::Sent(ScriptedTransport& link, const std::vector<std::uint8_t>& bytes) {
    Request request;
    request.Link = link.Link();
    request.Kind = link.Kind();
    // Socket messages carry 4 bytes ahead of the body, which the decoder must not see.
    const std::size_t skip = link.Kind() == ORV::Loader::Transport::SocketAmf ? 4 : 0;
    request.Body.Decode(bytes.data() + skip, bytes.size() - skip);
    _requests.push_back(request);
    if (AutoLogin && request.Rc() == "auth") {
        Amf reply;
        reply["sq"] = Amf(request.Sq());
        // Answered after the send returns, as a server would.
        _mainThread->Post([this, link = &link, payload = EncodeMessage(reply), sq = request.Sq()] {
            // The link may be destroyed by now, so its address is compared before it is used; a
            // login dropped here stays in Unanswered.
            if (_current != link) return;
            _answered.push_back(sq);
            link->Receive(payload);
        });
    }
}

void ScriptedServer::Gone(ScriptedTransport& link) {
    if (_current == &link) _current = nullptr;
}

void ScriptedServer::ReplyBytes(const std::vector<std::uint8_t>& bytes) {
    if (_current != nullptr) _current->Receive(bytes);
}

void ScriptedServer::Reply(const Amf& message) {
    // Counted as answered even when there is no current link to receive the reply.
    if (message.ContainsKey("sq")) _answered.push_back(message.GetString("sq"));
    ReplyBytes(EncodeMessage(message));
}

// The reply goes over the current link, whichever link the request came from.
void ScriptedServer::ReplyTo(const Request& request, const std::string& err) {
    Amf reply;
    reply["sq"] = Amf(request.Sq());
    if (!err.empty()) reply["err"] = Amf(err);
    Reply(reply);
}

void ScriptedServer::Push(const std::string& ec, const Amf& data) {
    Amf element;
    element["ec"] = Amf(ec);
    element["data"] = data;
    Amf message;
    message["ev"].Add(element);
    Reply(message);
}

void ScriptedServer::Fail(const std::string& message) {
    if (_current != nullptr) _current->Fail(message);
}

std::vector<std::string> ScriptedServer::Rcs() const {
    std::vector<std::string> rcs;
    for (const auto& request : _requests) rcs.push_back(request.Rc());
    return rcs;
}

std::vector<ScriptedServer::Request> ScriptedServer::Unanswered() const {
    std::vector<Request> open;
    for (const auto& request : _requests) {
        // Matched by sq alone, so one answer closes every request that carries the same sq, on any
        // link.
        if (std::find(_answered.begin(), _answered.end(), request.Sq()) == _answered.end()) open.push_back(request);
    }
    return open;
}

}  // namespace Modules::ServerConnection::Testing
