#pragma once
// The content store that the design tools hand over (SafeEditor keeps it); views without a
// store of their own read their phrases from it. A client-context slot.

#include <memory>

#include "core/content/storage.h"

namespace Modules::UI {

struct EditorStorage {
    std::shared_ptr<ORV::Data::IStorage> Storage;
};

}  // namespace Modules::UI
