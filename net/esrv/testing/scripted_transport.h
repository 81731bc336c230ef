#pragma once
// An event-server transport driven by the test on the main thread, for the session's state
// machine: each connection the client creates is one link that the test answers (Reply, Push),
// breaks (Fail) or lets fail to come up. Every request the client sends is kept decoded.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "net/esrv/esrv_connection.h"

namespace Modules::ServerConnection::Testing {

class ScriptedTransport;

class ScriptedServer {
public:
    struct Request {
        int Link = 0;
        ORV::Loader::Transport Kind = ORV::Loader::Transport::SocketAmf;
        Amf Body;
        std::string Rc() const { return Body.GetString("rc"); }
        std::string Sq() const { return Body.GetString("sq"); }
    };
    enum class Creation { Succeed, Fail, Pending };

    explicit ScriptedServer(std::shared_ptr<Network::MainThreadQueue> mainThread);
    ~ScriptedServer();

    ORV::Loader::TransportMaker Maker();

    // How the next creations end, first to last; when empty, they succeed.
    std::deque<Creation> Creations;
    // Sends are confirmed as they are handed over (the socket's send success).
    bool ConfirmSends = true;
    // Answers every login with success (the loader's and the re-login).
    bool AutoLogin = true;

    // Answers the current link.
    void Reply(const Amf& message);
    void ReplyTo(const Request& request, const std::string& err = {});
    void Push(const std::string& ec, const Amf& data);
    void ReplyBytes(const std::vector<std::uint8_t>& bytes);
    // The current link's transport reports an error (delivered at the next drain).
    void Fail(const std::string& message);
    // Finishes a pending creation.
    void FinishCreation(bool success);

    int Created() const { return _created; }
    std::vector<ORV::Loader::Transport> Kinds() const { return _kinds; }
    const std::vector<Request>& Requests() const { return _requests; }
    std::vector<std::string> Rcs() const;
    // Requests sent and not yet answered by the test.
    std::vector<Request> Unanswered() const;

private:
    friend class ScriptedTransport;
    void Sent(ScriptedTransport& link, const std::vector<std::uint8_t>& bytes);
    void Gone(ScriptedTransport& link);

    std::shared_ptr<Network::MainThreadQueue> _mainThread;
    std::vector<ORV::Loader::Transport> _kinds;
    std::vector<Request> _requests;
    std::vector<std::string> _answered;
    ScriptedTransport* _current = nullptr;
    ORV::Loader::TransportRequest _pending;
    int _created = 0;
};

}  // namespace Modules::ServerConnection::Testing
