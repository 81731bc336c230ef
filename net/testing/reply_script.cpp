/*
 * Decides what the peers answer, with handlers looked up by rc for commands and by action for API
 * calls. The setters replace handlers under _mutex; the lookups copy a handler out under the lock
 * and call it after release. A handler can therefore call back into the script without a deadlock,
 * and one already copied still runs after a setter has replaced it.
 */
#include "net/testing/reply_script.h"

namespace Modules::ServerConnection::Testing {

void ReplyScript::On(const std::string& rc, Handler handler) {
    std::lock_guard lock(_mutex);
    // Registering the same rc again replaces the earlier handler.
    _handlers[rc] = std::move(handler);
}

void ReplyScript::OnOther(Handler handler) {
    std::lock_guard lock(_mutex);
    _other = std::move(handler);
}

void ReplyScript::OnMalformed(MalformedHandler handler) {
    std::lock_guard lock(_mutex);
    _malformed = std::move(handler);
}

void ReplyScript::OnPeerPush(PushHandler handler) {
    std::lock_guard lock(_mutex);
    _push = std::move(handler);
}

std::optional<Amf> ReplyScript::Malformed(const std::string& why) const {
    MalformedHandler handler;
    {
        std::lock_guard lock(_mutex);
        handler = _malformed;
    }
    // No value tells the caller to send nothing at all.
    if (!handler) return std::nullopt;
    return handler(why);
}

std::optional<std::string> ReplyScript::PeerPush(const std::string& body) const {
    PushHandler handler;
    {
        std::lock_guard lock(_mutex);
        handler = _push;
    }
    // Keeps "no handler" apart from the handler's own result, which the HTTP peer turns into a 404
    // or into a 200 or 400.
    if (!handler) return std::nullopt;
    return handler(body);
}

void ReplyScript::OnPeerStore(PushHandler handler) {
    std::lock_guard lock(_mutex);
    _store = std::move(handler);
}

std::optional<std::string> ReplyScript::PeerStore(const std::string& body) const {
    PushHandler handler;
    {
        std::lock_guard lock(_mutex);
        handler = _store;
    }
    if (!handler) return std::nullopt;
    return handler(body);
}

void ReplyScript::OnApi(const std::string& action, ApiHandler handler) {
    std::lock_guard lock(_mutex);
    _api[action] = std::move(handler);
}

void ReplyScript::SetTms(std::int32_t tms) {
    std::lock_guard lock(_mutex);
    // Applies to replies and pushes built from now on; messages already built keep their old
    // value.
    _tms = tms;
}

std::optional<Amf> ReplyScript::Reply(const Amf& request) const {
    Handler handler;
    std::int32_t tms = 0;
    {
        std::lock_guard lock(_mutex);
        const auto found = _handlers.find(request.GetString("rc"));
        // An exact rc match wins, then the catch-all; if neither is set, the default reply below
        // is used.
        handler = found != _handlers.end() ? found->second : _other;
        tms = _tms;
    }
    if (handler) return handler(request);
    Amf reply;
    // The default echoes the request's sq: after SetTms(5), a request with sq "7" gets sq "7" and
    // tms 5.
    reply["sq"] = Amf(request.GetString("sq"));
    reply["tms"] = Amf(tms);
    return reply;
}

std::string ReplyScript::Api(const std::string& action, const std::string& body) const {
    ApiHandler handler;
    {
        std::lock_guard lock(_mutex);
        const auto found = _api.find(action);
        if (found != _api.end()) handler = found->second;
    }
    // An unknown action still gets a valid, empty JSON object.
    return handler ? handler(body) : "{}";
}

// Only builds the message, a list with one event under "ev"; the caller has to hand it to a peer
// for sending.
Amf ReplyScript::Push(const std::string& ec, const Amf& data) const {
    std::int32_t tms = 0;
    {
        std::lock_guard lock(_mutex);
        tms = _tms;
    }
    Amf event;
    event["ec"] = Amf(ec);
    event["data"] = data;
    Amf list;
    list.Add(event);
    Amf push;
    push["tms"] = Amf(tms);
    push["ev"] = list;
    return push;
}

}  // namespace Modules::ServerConnection::Testing
