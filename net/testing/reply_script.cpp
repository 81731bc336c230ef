#include "net/testing/reply_script.h"

namespace Modules::ServerConnection::Testing {

void ReplyScript::On(const std::string& rc, Handler handler) {
    std::lock_guard lock(_mutex);
    _handlers[rc] = std::move(handler);
}

void ReplyScript::OnApi(const std::string& action, ApiHandler handler) {
    std::lock_guard lock(_mutex);
    _api[action] = std::move(handler);
}

void ReplyScript::SetTms(std::int32_t tms) {
    std::lock_guard lock(_mutex);
    _tms = tms;
}

std::optional<Amf> ReplyScript::Reply(const Amf& request) const {
    Handler handler;
    std::int32_t tms = 0;
    {
        std::lock_guard lock(_mutex);
        const auto found = _handlers.find(request.GetString("rc"));
        if (found != _handlers.end()) handler = found->second;
        tms = _tms;
    }
    if (handler) return handler(request);
    Amf reply;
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
    return handler ? handler(body) : "{}";
}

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
