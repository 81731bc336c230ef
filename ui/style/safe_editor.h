#pragma once
// The content store for views and tools that live outside a running scene: the one the design
// tool handed over, asked for once through EditorEvent.GetStorage and kept in the client
// context (EditorStorage). Only the design tool answers, at once inside the raise; in the
// running game nobody does and there is none.

#include <functional>
#include <memory>

#include "core/content/storage.h"

namespace Modules::UI {

class SafeEditor {
public:
    SafeEditor() = delete;

    // The payload of EditorEvent.GetStorage: the answerer calls it with its store.
    using StorageCallback = std::function<void(std::shared_ptr<ORV::Data::IStorage>)>;

    // nullptr when nobody handed a store over.
    static std::shared_ptr<ORV::Data::IStorage> GetStorage();
    // The editor marks an edited asset for saving; nothing to do at run time.
    static void SetDirty(const void* /*asset*/) {}
};

}  // namespace Modules::UI
