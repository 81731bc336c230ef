#pragma once
// One table of the store's registry, typed by its row. The slots of the row types are made in
// the storage_slots_*.cpp units, a group of tables each, so that no single unit builds the
// ingestion of every table.

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/content/content_entity.h"
#include "data/storage/storage.h"

class Amf;

namespace ORV::Data {

// One table of the registry, typed by its row in the implementations below.
struct Storage::Slot {
    virtual ~Slot() = default;
    virtual bool Present() const = 0;
    // ContentTable<Row> or the row; null while absent.
    virtual const void* Get() const = 0;
    virtual void Ingest(Storage& storage, std::string_view file, const Amf& amf) = 0;
    virtual const ServerData::ContentEntity* FindRow(int id) const = 0;
    virtual std::shared_ptr<const void> Share() const { return nullptr; }
    virtual nlohmann::json Json() const = 0;
};

// The slot of an id table or of a single-row table; instantiated for the registry's row types
// (storage_slots_impl.h).
template <class Row>
std::unique_ptr<Storage::Slot> MakeIdSlot();
template <class Row>
std::unique_ptr<Storage::Slot> MakeSingleSlot();

}  // namespace ORV::Data
