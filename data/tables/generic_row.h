#pragma once
// Rows of the tables whose own row types are still to be written: each keeps the id and the
// title, so every table of the registry loads, updates in place and resolves references now.
// CB_GENERIC_ROW(Type, TableAccessor) declares one, CB_GENERIC_COMPARABLE_ROW one whose rows are
// ordered by id; its table's own header replaces it.

#include <string_view>
#include <tuple>

#include "data/content/content_row.h"
#include "data/content/table_id.h"

#define CB_GENERIC_ROW(Type, Accessor) CB_GENERIC_ROW_ORDERED(Type, Accessor, false)
#define CB_GENERIC_COMPARABLE_ROW(Type, Accessor) CB_GENERIC_ROW_ORDERED(Type, Accessor, true)
#define CB_GENERIC_ROW_ORDERED(Type, Accessor, comparable)                                 \
    class Type final : public ::ORV::Data::ContentRow<Type> {                              \
    public:                                                                                \
        static constexpr ::ORV::Data::TableId Table = ::ORV::Data::TableId::Accessor;      \
        static constexpr bool Comparable = comparable;                                     \
        static constexpr std::string_view Name = #Type;                                    \
        static constexpr auto Fields() {                                                   \
            using namespace ::ORV::Data::Schema;                                           \
            return MakeFields(Int("Id", "id", &Type::Id), Text("Title", "title", &Type::Title)); \
        }                                                                                  \
    }
