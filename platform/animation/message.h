#pragma once
// Named messages to a scene object, as clip events send them: every component of the object
// whose kind registered a handler under the message's name gets the one argument. Handlers are
// registered once per component kind (code, not data), so copies of a template answer as their
// original does. A receiver that throws is logged and the others still run; a message nobody
// answers is logged as well. Main thread.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>

#include "platform/engine/component.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::Animation {

// An asset named by its resource path; the receiver loads it as the kind it expects.
struct AssetReference {
    std::string Path;
    bool operator==(const AssetReference&) const = default;
};

using MessageArgument = std::variant<int, std::string, AssetReference>;

class MessageHandlers {
public:
    using Handler = std::function<void(Engine::Component&, const MessageArgument&)>;

    // The process-wide registry that SendMessage reads.
    static MessageHandlers& Default();

    // Replaces an earlier handler of the same kind and name.
    template <class T>
    void Register(std::string message, void (T::*handler)(const MessageArgument&)) {
        Register(typeid(T), std::move(message), [handler](Engine::Component& component, const MessageArgument& argument) {
            (static_cast<T&>(component).*handler)(argument);
        });
    }
    void Register(std::type_index kind, std::string message, Handler handler);
    const Handler* Find(std::type_index kind, std::string_view message) const;

private:
    std::map<std::type_index, std::map<std::string, Handler, std::less<>>> _handlers;
};

// Sends to the object's live components in their order; returns how many handled it without
// failing. Failures are logged as errors and never escape.
int SendMessage(Engine::GameObject& target, std::string_view message, const MessageArgument& argument,
                const MessageHandlers& handlers = MessageHandlers::Default());

}  // namespace Platform::Animation
