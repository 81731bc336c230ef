#pragma once
// The base of every event-server request. A command is a key table: its own keys in table
// order, each with the property name the cache entry uses and its current value, then "sq" and
// "rc". The sender attaches outcome callbacks (ordered lists, before or after Send) and calls
// Send; the session numbers and queues it and later ends it with exactly one outcome: a reply,
// an error or a transport error. Main thread only; commands live in shared pointers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/amf/amf.h"
#include "core/utils/inline_function.h"

namespace Modules::ServerConnection {

// An ordered list of actions, called in the order they were added. The first few are held in
// place: a command's outcome callbacks cost no allocation of their own.
template <class... Args>
class CallbackList {
public:
    using Action = ORV::Project::Utils::InlineFunction<void(Args...)>;
    void Add(Action action) {
        if (!action) return;
        if (_count < _inline.size()) {
            _inline[_count] = std::move(action);
        } else {
            _more.push_back(std::move(action));
        }
        ++_count;
    }
    bool Empty() const { return _count == 0; }
    void Invoke(Args... args) const {
        // A callback may add to the list it runs from: each runs from a copy, and only those
        // there at the start run.
        const std::size_t count = _count;
        for (std::size_t i = 0; i < count; ++i) {
            const Action action = i < _inline.size() ? _inline[i] : _more[i - _inline.size()];
            action(args...);
        }
    }

private:
    std::array<Action, 3> _inline;
    std::vector<Action> _more;
    std::size_t _count = 0;
};

enum class CommandOutcome { None, Success, Error, TransportError };

class CommandBase : public std::enable_shared_from_this<CommandBase> {
public:
    static constexpr std::string_view SQ_SEPARATOR = ";";

    // One own key: its wire name, the property name of the cache entry, and the value.
    struct Field {
        std::string Key;
        std::string Property;
        Amf Value;
    };

    virtual ~CommandBase() = default;
    CommandBase(const CommandBase&) = delete;
    CommandBase& operator=(const CommandBase&) = delete;

    // The wire name; every class passes it to the constructor as its sequence prefix.
    virtual std::string CommandEvent() const { return _sq; }
    virtual bool CanSkipOnDoubleSending() const { return true; }
    virtual bool ApplyHandlerIfNotSent() const { return false; }
    virtual bool NeedCaching() const { return false; }
    // Held waiting screen while in flight (the waiting-window commands).
    virtual bool ShowsWaitingWindow() const { return false; }
    virtual bool IsAuth() const { return false; }
    virtual void OnSend() {}
    virtual void OnDeserialize() {}

    std::string Rc;
    bool WithoutHandler = false;
    bool IsWaitResponse = false;
    std::int64_t UniqId = 0;
    float StartSendingTime = 0.0f;

    std::string Sq() const;

    CallbackList<const Amf&> OnSuccess;
    CallbackList<const std::string&> OnError;
    CallbackList<const std::string&> OnTransportError;

    // The single outcome; later calls are ignored, so a late reply after a timeout calls nothing.
    void Succeed(const Amf& reply);
    void Fail(const std::string& error);
    void FailTransport(const std::string& error);
    CommandOutcome Outcome() const { return _outcome; }
    bool Answered() const { return _outcome != CommandOutcome::None; }
    // Makes the command sendable again (a replayed copy is a new flight).
    void ResetOutcome() { _outcome = CommandOutcome::None; }

    // Raises SyncEvent.SendEsrvCommand with this command, then OnSend.
    void Send();

    // The request body: one AMF3 array of the own keys, "sq" and "rc".
    Amf Body() const;
    void Write(std::vector<std::uint8_t>& out) const;
    std::string ToJsonString() const;

    const std::vector<Field>& Fields() const { return _fields; }
    // The value of an own key; throws std::out_of_range for a key the table lacks.
    const Amf& Value(std::string_view key) const;
    void SetValue(std::string_view key, Amf value);

    // "<class name>;<Base64 of the JSON>"; none for a class the cache doesn't know.
    static std::optional<std::string> Serialize(const CommandBase& command);
    // The command rebuilt from its cache entry; none (logged) for a bad entry.
    static std::shared_ptr<CommandBase> Deserialize(std::string_view entry);

    // Bool and list values as Amf; the Amf conversion of plain values.
    static Amf Bool(bool value);
    static Amf List(const std::vector<Amf>& items);
    static Amf Map(const std::vector<std::pair<std::string, Amf>>& entries);

protected:
    explicit CommandBase(std::string sq);
    // Appends an own key; the table order is the call order.
    void Key(std::string key, Amf value, std::string property = {});
    // The class name of the cache entry; empty for classes that are never cached.
    virtual std::string CacheClassName() const { return {}; }

private:
    void Tell(CommandOutcome outcome, const CallbackList<const std::string&>& callbacks, const std::string& error);

    std::string _sq;
    std::vector<Field> _fields;
    CommandOutcome _outcome = CommandOutcome::None;
};

class GameCommandBase : public CommandBase {
protected:
    using CommandBase::CommandBase;
};

// Shows the waiting screen while in flight; the session holds and releases it.
class GameCommandWithWaitingWindow : public GameCommandBase {
public:
    bool ShowsWaitingWindow() const override { return true; }

protected:
    using GameCommandBase::GameCommandBase;
};

}  // namespace Modules::ServerConnection
