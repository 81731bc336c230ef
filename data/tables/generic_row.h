#pragma once
// Rows of the tables whose own row types are still to be written: each keeps the id and the
// title, so every table of the registry loads, updates in place and resolves references now.
// CB_GENERIC_ROW(Type, TableAccessor) declares one; its table's own header replaces it.

#include <string_view>
#include <tuple>

#include "data/content/content_row.h"
#include "data/content/table_id.h"

#define CB_GENERIC_ROW(Type, Accessor)                                                     \
    class Type final : public ::ORV::Data::ContentRow<Type> {                              \
    public:                                                                                \
        static constexpr ::ORV::Data::TableId Table = ::ORV::Data::TableId::Accessor;      \
        static constexpr std::string_view Name = #Type;                                    \
        static constexpr auto Fields() {                                                   \
            using namespace ::ORV::Data::Schema;                                           \
            return std::tuple{Int("Id", "id", &Type::Id), Text("Title", "title", &Type::Title)}; \
        }                                                                                  \
    }
