#pragma once
// The content tables the client's store knows, in its registry order, and how each one's file is
// shaped: rows keyed by id, or one settings row. The content compiler refuses a source for any
// other name, so a misspelt file name fails the build instead of shipping a table nobody reads.

#include <span>
#include <string_view>

namespace ORV::Data::Sources {

enum class TableShape {
    Rows,       // an id table: the file's keyed part holds one row per id
    SingleRow,  // the file's value is the row itself
};

struct TableInfo {
    std::string_view Identifier;
    TableShape Shape;
};

std::span<const TableInfo> Tables();
// The table of that identifier (exact spelling), or nullptr.
const TableInfo* FindTable(std::string_view identifier);

}  // namespace ORV::Data::Sources
