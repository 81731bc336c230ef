#include "net/commands/command_base.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/amf/amf_strap.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "net/commands/command_cache_json.h"
#include "net/commands/internal/base64.h"
#include "platform/log/log.h"

namespace Modules::ServerConnection {

using Modules::Streams::Core::Streams;

CommandBase::CommandBase(std::string sq) : Rc(sq), _sq(std::move(sq)) {
    // Every command logs this: written in place, so that the line costs no allocation.
    const std::string sequence = Sq();
    char line[160];
    const int length = std::snprintf(line, sizeof line, "#esrv# Command created, Sq: %s, Rc %s ", sequence.c_str(), Rc.c_str());
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof line) {
        Platform::Log::Info(std::string_view(line, static_cast<std::size_t>(length)));
    } else {
        Platform::Log::Info("#esrv# Command created, Sq: " + sequence + ", Rc " + Rc + " ");
    }
}

std::string CommandBase::Sq() const {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, UniqId).ptr;
    // Sized exactly: a short name's sequence stays in the string's own buffer.
    std::string sq;
    sq.reserve(_sq.size() + SQ_SEPARATOR.size() + static_cast<std::size_t>(end - digits));
    sq += _sq;
    sq += SQ_SEPARATOR;
    sq.append(digits, static_cast<std::size_t>(end - digits));
    return sq;
}

void CommandBase::Key(std::string key, Amf value, std::string property) {
    if (property.empty()) property = key;
    _fields.push_back(Field{std::move(key), std::move(property), std::move(value)});
}

const Amf& CommandBase::Value(std::string_view key) const {
    for (const auto& field : _fields) {
        if (field.Key == key) return field.Value;
    }
    throw std::out_of_range("No key " + std::string(key) + " in " + Rc);
}

void CommandBase::SetValue(std::string_view key, Amf value) {
    for (auto& field : _fields) {
        if (field.Key == key) {
            field.Value = std::move(value);
            return;
        }
    }
    throw std::out_of_range("No key " + std::string(key) + " in " + Rc);
}

void CommandBase::Succeed(const Amf& reply) {
    if (Answered()) return;
    _outcome = CommandOutcome::Success;
    OnSuccess.Invoke(reply);
}

void CommandBase::Fail(const std::string& error) { Tell(CommandOutcome::Error, OnError, error); }

void CommandBase::FailTransport(const std::string& error) { Tell(CommandOutcome::TransportError, OnTransportError, error); }

void CommandBase::Tell(CommandOutcome outcome, const CallbackList<const std::string&>& callbacks, const std::string& error) {
    if (Answered()) return;
    _outcome = outcome;
    // Without a callback of the sender's the text goes to the log.
    if (callbacks.Empty()) {
        Platform::Log::Error(error);
    } else {
        callbacks.Invoke(error);
    }
}

void CommandBase::Send() {
    Streams::Raise(SyncEvent::SendEsrvCommand, shared_from_this());
    OnSend();
}

Amf CommandBase::Body() const {
    Amf body = Map({});
    for (const auto& field : _fields) body[field.Key] = field.Value;
    body["sq"] = Amf(Sq());
    body["rc"] = Amf(Rc);
    return body;
}

void CommandBase::Write(std::vector<std::uint8_t>& out) const {
    Amf::Strap strap;
    Body().Encode(strap);
    const auto& bytes = strap.Bytes();
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Written from the table itself rather than from Body(): the keys of a table are distinct and
// never "sq" or "rc", so the entries and their order are those of the body.
std::string CommandBase::ToJsonString() const {
    std::string text;
    // Room for a small command's whole text; a fight report grows it a few times.
    text.reserve(256);
    Internal::RequestLogWriter writer(text);
    for (const auto& field : _fields) writer.Value(field.Key, field.Value);
    writer.Text("sq", Sq());
    writer.Text("rc", Rc);
    writer.Close();
    return text;
}

Amf CommandBase::Bool(bool value) { return Amf::Parse(value); }

Amf CommandBase::List(const std::vector<Amf>& items) {
    Amf list = Amf::Parse(std::vector<std::int32_t>{});
    for (const auto& item : items) list.Add(item);
    return list;
}

Amf CommandBase::Map(const std::vector<std::pair<std::string, Amf>>& entries) {
    Amf map = Amf::Parse(std::map<std::string, std::int32_t>{});
    for (const auto& [key, value] : entries) map[key] = value;
    return map;
}

}  // namespace Modules::ServerConnection
