#pragma once
// What a row reads of the store that built it: the tables its references point into (loaded on
// first use), and where to report a union tag that names no variant. The content store
// implements it; records built from server messages have no source and resolve nothing.

#include <string_view>

#include "core/content/content_table.h"
#include "data/content/table_id.h"

namespace ORV::Data {

class ContentSource {
public:
    // The id table of a row type that names its table (`static constexpr TableId Table`), or
    // nullptr while the table is absent.
    template <class Row>
    const ContentTable<Row>* Table() {
        return static_cast<const ContentTable<Row>*>(TableAt(Row::Table));
    }
    // The single row of a single-row table, or nullptr while it is absent.
    template <class Row>
    const Row* Single() {
        return static_cast<const Row*>(TableAt(Row::Table));
    }

    // A union tag that is present but names no variant. The store writes one line per table,
    // row and field.
    virtual void NoteUnknownTag(std::string_view field, std::string_view tag) = 0;

protected:
    ~ContentSource() = default;
    // The table in the slot, typed by the registry: ContentTable<Row> for an id table, the row
    // for a single-row table; nullptr when absent.
    virtual const void* TableAt(TableId table) = 0;
};

// Logs an unknown tag through the source, or on its own line for a record with no source.
void NoteUnknownTag(ContentSource* source, std::string_view field, std::string_view tag);

}  // namespace ORV::Data
