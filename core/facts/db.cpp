/*
 * Keeps the facts database in a slot of the current client context and fills it on first demand.
 * The static functions share that slot, so what they see depends on which context is current.
 */
#include "core/facts/db.h"

#include "platform/context/client_context.h"
#include "platform/engine/resources.h"
#include "platform/log/log.h"

namespace ORV::Facts {
namespace {

struct HeldDB {
    std::shared_ptr<DB> Value;
};

std::shared_ptr<DB>& Held() { return Platform::ClientContext::Current().Get<HeldDB>().Value; }

}  // namespace

std::shared_ptr<DB> DB::Create() {
    auto db = std::make_shared<DB>();
    Held() = db;
    return db;
}

DB* DB::Instance() {
    if (!Held()) {
        // Only a successful load is stored, so after a miss the next call tries again.
        if (auto loaded = Platform::Engine::Resources::Default().Load<DB>(RESOURCE_PATH)) Held() = loaded;
    }
    // The pointer does not own: replacing or resetting the held database can leave it dangling.
    return Held().get();
}

bool DB::IsLoaded() { return Held() != nullptr; }

void DB::Init() {
    if (Instance() == nullptr) Platform::Log::Error("DB.Instance is null!");
}

void DB::ResetForTests() { Held().reset(); }

std::shared_ptr<IFact> DB::FirstWithId(int id) const {
    for (const auto& entry : Facts) {
        if (entry && entry->FactId() == id) return entry;
    }
    return nullptr;
}

}  // namespace ORV::Facts
