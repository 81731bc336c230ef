#pragma once
// What the loopback peers answer. A command frame (an AMF3 array with "sq" and "rc") gets the
// handler registered for its "rc", else the fallback handler, or by default a reply with the same
// "sq" and "tms" = Tms. A frame that is no AMF3 message gets the malformed handler's answer (none
// by default). A client-API action gets the JSON text of its handler, "{}" by default. The push
// handler takes the bodies of POST /_peer/push. Handlers run on the peers' threads; register
// them before the client talks.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/amf/amf.h"

namespace Modules::ServerConnection::Testing {

class ReplyScript {
public:
    // nullopt: the command gets no reply.
    using Handler = std::function<std::optional<Amf>(const Amf& request)>;
    using ApiHandler = std::function<std::string(const std::string& body)>;

    // `why`: the decoder's message.
    using MalformedHandler = std::function<std::optional<Amf>(const std::string& why)>;
    // Empty when the push was sent, else what was wrong with the body.
    using PushHandler = std::function<std::string(const std::string& body)>;

    void On(const std::string& rc, Handler handler);
    void OnOther(Handler handler);
    void OnMalformed(MalformedHandler handler);
    void OnPeerPush(PushHandler handler);
    // The bodies of POST /_peer/store (a store's notice of a paid purchase), answered like pushes.
    void OnPeerStore(PushHandler handler);
    void OnApi(const std::string& action, ApiHandler handler);
    void SetTms(std::int32_t tms);

    std::optional<Amf> Reply(const Amf& request) const;
    std::optional<Amf> Malformed(const std::string& why) const;
    std::string Api(const std::string& action, const std::string& body) const;
    // nullopt when no push handler is registered.
    std::optional<std::string> PeerPush(const std::string& body) const;
    std::optional<std::string> PeerStore(const std::string& body) const;
    // A push of one event: {"tms", "ev": [{"ec", "data"}]}.
    Amf Push(const std::string& ec, const Amf& data) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, Handler> _handlers;
    std::map<std::string, ApiHandler> _api;
    Handler _other;
    MalformedHandler _malformed;
    PushHandler _push;
    PushHandler _store;
    std::int32_t _tms = 1700000000;
};

}  // namespace Modules::ServerConnection::Testing
