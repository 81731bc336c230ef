/*
 * Finds a handler by the receiver's runtime type and then by message name, and calls it with the
 * shared argument. Registration fills a two-level map that sending reads through a const
 * reference. A throw ends in a log line inside the loop, so it costs that receiver its count and
 * nothing else. The type must match exactly: a handler registered for a base class is not found
 * for a derived component.
 */
#include "platform/animation/message.h"

#include <exception>

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/types/type_name.h"

namespace Platform::Animation {

MessageHandlers& MessageHandlers::Default() {
    static MessageHandlers handlers;
    return handlers;
}

void MessageHandlers::Register(std::type_index kind, std::string message, Handler handler) {
    _handlers[kind][std::move(message)] = std::move(handler);
}

const MessageHandlers::Handler* MessageHandlers::Find(std::type_index kind, std::string_view message) const {
    auto byKind = _handlers.find(kind);
    if (byKind == _handlers.end()) return nullptr;
    // The map's transparent std::less<> compares a string_view directly, so no std::string is
    // built for the lookup.
    auto it = byKind->second.find(message);
    // Points into the map node: adding other handlers leaves it valid, while Register for the same
    // pair overwrites the Handler behind it.
    return it == byKind->second.end() ? nullptr : &it->second;
}

int SendMessage(Engine::GameObject& target, std::string_view message, const MessageArgument& argument,
                const MessageHandlers& handlers) {
    const std::string head = "Message '" + std::string(message) + "' to '" + target.Name() + "'";
    int received = 0;
    bool found = false;
    // A handler may add or remove components: walk a snapshot.
    const auto components = target.Components();
    for (const auto& component : components) {
        Engine::Component& receiver = *component;
        // An earlier handler in this loop may have destroyed a component that the snapshot still
        // lists.
        if (receiver.IsDestroyed()) continue;
        const MessageHandlers::Handler* handler = handlers.Find(typeid(receiver), message);
        if (handler == nullptr) continue;
        // Set before the call, so a lone receiver that throws gives a result of 0 without the "no
        // receiver" error.
        found = true;
        try {
            (*handler)(receiver, argument);
            ++received;
        } catch (const std::exception& e) {
            Log::Error(head + " failed in " + TypeName(typeid(receiver)) + ": " + e.what());
        } catch (...) {
            Log::Error(head + " failed in " + TypeName(typeid(receiver)));
        }
    }
    if (!found) Log::Error(head + " has no receiver");
    return received;
}

}  // namespace Platform::Animation
