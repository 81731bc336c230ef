/*
 * Returns the content store kept in the client context, and raises an event to obtain one when
 * none is kept.
 */
#include "ui/style/safe_editor.h"

#include <utility>

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "platform/context/client_context.h"
#include "ui/binding/editor_storage.h"

namespace Modules::UI {

std::shared_ptr<ORV::Data::IStorage> SafeEditor::GetStorage() {
    if (auto* kept = Platform::ClientContext::Current().Find<EditorStorage>(); kept != nullptr && kept->Storage) {
        return kept->Storage;
    }
    // Captures nothing: the client context is looked up when the answerer calls, not when the
    // callback is made.
    StorageCallback keep = [](std::shared_ptr<ORV::Data::IStorage> storage) {
        Platform::ClientContext::Current().Get<EditorStorage>().Storage = std::move(storage);
    };
    // The answer has to arrive during the raise, because the result is read right after it.
    // Without one nothing is kept, so the next call asks again.
    Modules::Streams::Core::Streams::Raise(::EditorEvent::GetStorage, std::move(keep));
    auto* kept = Platform::ClientContext::Current().Find<EditorStorage>();
    return kept == nullptr ? nullptr : kept->Storage;
}

}  // namespace Modules::UI
