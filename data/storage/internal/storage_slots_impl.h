/*
 * Turns decoded table content into typed rows and keeps them behind the untyped Storage::Slot
 * interface. An id slot holds a ContentTable keyed by row id, a single slot holds one shared row;
 * both start out absent and are filled by Ingest. Loading a table again updates the row objects
 * already held instead of replacing them, and rows missing from the new content stay. Before a row
 * is created or updated, the slot names it to the Storage through SetIngestingRow. A failed
 * creation is logged and rethrown to the caller of Ingest.
 */
#pragma once
// The typed slots behind MakeIdSlot and MakeSingleSlot (storage_slots.h), for the units that
// instantiate them: CB_STORAGE_ID_SLOT_INSTANCE(Cards) and CB_STORAGE_SINGLE_SLOT_INSTANCE(Settings)
// at file scope.

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/amf/amf.h"
#include "core/content/content_table.h"
#include "data/content/content_error.h"
#include "data/storage/internal/storage_slots.h"
#include "platform/log/log.h"

// Pass the bare row name, since the macro adds ServerData:: itself, and end the use with a
// semicolon. The row type must be complete there, because the instantiation builds the whole slot,
// Ingest included.
#define CB_STORAGE_ID_SLOT_INSTANCE(Row) \
    template std::unique_ptr<ORV::Data::Storage::Slot> ORV::Data::MakeIdSlot<ServerData::Row>()
#define CB_STORAGE_SINGLE_SLOT_INSTANCE(Row) \
    template std::unique_ptr<ORV::Data::Storage::Slot> ORV::Data::MakeSingleSlot<ServerData::Row>()

namespace ORV::Data {
namespace Internal {

inline std::string RowText(int id) { return std::to_string(id); }

template <class Row>
struct IdSlot final : Storage::Slot {
    // Null means the table was never loaded; a loaded table without rows is present and empty.
    std::unique_ptr<ContentTable<Row>> Table;

    bool Present() const override { return Table != nullptr; }
    const void* Get() const override { return Table.get(); }
    const ServerData::ContentEntity* FindRow(int id) const override { return Table ? Table->Find(id) : nullptr; }

    void Ingest(Storage& storage, std::string_view file, const Amf& amf) override;

    // An absent table gives JSON null, a present one without rows an empty object. Object keys are
    // text, so row 8 is stored under "8".
    nlohmann::json Json() const override {
        if (!Table) return nullptr;
        nlohmann::json rows = nlohmann::json::object();
        for (const int id : Table->Ids()) rows[std::to_string(id)] = Table->Find(id)->ToJson();
        return rows;
    }
};

template <class Row>
struct SingleSlot final : Storage::Slot {
    // Shared so that Share can hand out an owner that keeps the row alive beyond the slot.
    std::shared_ptr<Row> Value;

    bool Present() const override { return Value != nullptr; }
    const void* Get() const override { return Value.get(); }
    // A single row is not addressed by id, so the answer is null even when the row is loaded.
    const ServerData::ContentEntity* FindRow(int) const override { return nullptr; }
    std::shared_ptr<const void> Share() const override { return Value; }

    void Ingest(Storage& storage, std::string_view file, const Amf& amf) override;

    nlohmann::json Json() const override { return Value ? Value->ToJson() : nlohmann::json(); }
};

template <class Row>
void LogCreateFailure(std::string_view file, std::string_view entity, const std::exception& error) {
    Platform::Log::Error("Storage.CreateObject exception [file: " + std::string(file) + ", entityId: " +
                         std::string(entity) + "]\n" + error.what());
    Platform::Log::Exception(error.what());
}


template <class Row>
void IdSlot<Row>::Ingest(Storage& storage, std::string_view file, const Amf& amf) {
    // A non-empty array with indexed elements only has no row keys. It is refused before Table is
    // made, so a slot that was absent stays absent. An empty array passes and yields a table with
    // no rows.
    if (amf.IsArray() && amf.AssocSize() == 0 && amf.IndexedSize() > 0) {
        throw ContentError("Table file " + std::string(file) + " holds a list, not rows by key");
    }
    // Made ahead of the array check, so content that is no array still leaves the table present,
    // with whatever rows it had.
    if (!Table) Table = std::make_unique<ContentTable<Row>>();
    if (!amf.IsArray()) {
        Platform::Log::Error("Try to iterator for not array amf");
        return;
    }
    for (const auto& [key, rowObject] : amf.Content()) {
        // The id comes from the row's own field and not from the key it is filed under. Without
        // the field it is 0, so a second such row updates the first.
        const int id = rowObject.Get("id", std::int32_t{0});
        storage.SetIngestingRow(RowText(id));
        if (Row* existing = Table->FindMutable(id)) {
            // The object is kept, so pointers to the row stay valid and show the new values.
            existing->UpdateData(&storage, rowObject);
            continue;
        }
        try {
            Table->Add(id, Row::Create(&storage, rowObject));
        } catch (const std::exception& error) {
            LogCreateFailure<Row>(file, RowText(id), error);
            // Ends the loop: rows before this one stay in the table, those after it are not read.
            throw;
        }
    }
}

template <class Row>
void SingleSlot<Row>::Ingest(Storage& storage, std::string_view file, const Amf& amf) {
    storage.SetIngestingRow("single");
    if (Value) {
        Value->UpdateData(&storage, amf);
        return;
    }
    try {
        // Value is assigned only once Create has returned, so a throw leaves the slot absent.
        Value = Row::Create(&storage, amf);
    } catch (const std::exception& error) {
        LogCreateFailure<Row>(file, "unknown", error);
        throw;
    }
}

}  // namespace Internal

template <class Row>
std::unique_ptr<Storage::Slot> MakeIdSlot() {
    return std::make_unique<Internal::IdSlot<Row>>();
}
template <class Row>
std::unique_ptr<Storage::Slot> MakeSingleSlot() {
    return std::make_unique<Internal::SingleSlot<Row>>();
}

}  // namespace ORV::Data
