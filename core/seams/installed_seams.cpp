/*
 * Keeps the installed console and app context in slots of the current client context, so each
 * client has its own.
 */
#include <utility>

#include "core/seams/console.h"
#include "core/seams/project_app_context.h"
#include "platform/context/client_context.h"

namespace ORV::Project {
namespace {

struct ConsoleSlot {
    std::shared_ptr<IConsole> Console;
};

struct AppContextSlot {
    std::weak_ptr<AppContext> Context;
};

}  // namespace

// The pointer is borrowed: installing another console drops the slot's share and may destroy this
// one.
IConsole* IConsole::Installed() {
    auto* slot = Platform::ClientContext::Current().Find<ConsoleSlot>();
    return slot == nullptr ? nullptr : slot->Console.get();
}

void IConsole::Install(std::shared_ptr<IConsole> console) {
    Platform::ClientContext::Current().Get<ConsoleSlot>().Console = std::move(console);
}

// The returned share keeps the context alive while the caller holds it; an expired one gives
// nullptr.
std::shared_ptr<AppContext> ProjectAppContext::Get() {
    auto* slot = Platform::ClientContext::Current().Find<AppContextSlot>();
    return slot == nullptr ? nullptr : slot->Context.lock();
}

void ProjectAppContext::Install(std::weak_ptr<AppContext> context) {
    Platform::ClientContext::Current().Get<AppContextSlot>().Context = std::move(context);
}

}  // namespace ORV::Project
