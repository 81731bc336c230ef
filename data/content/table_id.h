#pragma once
// The position of each table in the store's registry, so that a row can name the table its
// references point into without knowing the store; `Objects` holds the designers' fixed value of
// each id table.

#include <cstdint>

#include "data/content/table_list.h"

namespace ORV::Data {

#define CB_TABLE_ID_MEMBER(Accessor, ...) Accessor,
enum class TableId : std::int32_t { CB_CONTENT_TABLES(CB_TABLE_ID_MEMBER, CB_TABLE_ID_MEMBER) Count };
#undef CB_TABLE_ID_MEMBER

#define CB_OBJECTS_MEMBER(Accessor, identifier, Row, value, caption) Accessor = value,
#define CB_OBJECTS_SKIP(...)
enum class Objects : std::int32_t { CB_CONTENT_TABLES(CB_OBJECTS_MEMBER, CB_OBJECTS_SKIP) };
#undef CB_OBJECTS_MEMBER
#undef CB_OBJECTS_SKIP

inline constexpr int TableCount = static_cast<int>(TableId::Count);

}  // namespace ORV::Data
