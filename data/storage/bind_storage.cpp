/*
 * Hands a newly loaded store to the services that use it and to the container. BindStorage
 * prepares the store's special content first, then passes the store to the registered users and
 * the formula manager, and last rebinds the store and three of its single rows. Services resolved
 * afterwards get the new content.
 */
#include "data/storage/bind_storage.h"

#include "core/env/formula_manager.h"
#include "data/storage/storage.h"
#include "data/tables/app_settings.h"
#include "data/tables/battle_tables.h"
#include "data/tables/card_tables.h"
#include "data/tables/game_settings.h"
#include "data/tables/pending_rows.h"
#include "platform/di/di_container.h"

namespace ORV::Data {

void StorageUsers::SetStorage(const std::shared_ptr<Storage>& storage) {
    // The list holds weak references, so a user that no longer exists is skipped.
    for (const auto& weak : _users) {
        if (auto user = weak.lock()) user->SetStorage(storage);
    }
}

namespace {

// The container binds mutable types only; what it hands out is still read-only content.
template <class Row>
void RebindRow(Platform::DI::DiContainer& container, Storage& storage) {
    container.RebindInstance<Row>(std::const_pointer_cast<Row>(storage.ShareSingle<Row>()));
}

}  // namespace

void BindStorage(Platform::DI::DiContainer& container, std::shared_ptr<Storage> storage) {
    storage->PrepareSpecialContent();
    // Both services are optional: one that is not bound is passed over.
    if (auto users = container.TryResolve<StorageUsers>()) users->SetStorage(storage);
    if (auto formulas = container.TryResolve<Project::FormulaManager>()) formulas->SetStorage(storage);
    container.RebindInstance<Storage>(storage);
    container.RebindInstance<IStorage>(storage);
    RebindRow<ServerData::Settings>(container, *storage);
    RebindRow<ServerData::GameSettings>(container, *storage);
    RebindRow<ServerData::CardUnitSettings>(container, *storage);
}

}  // namespace ORV::Data
