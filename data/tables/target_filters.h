/*
 * Generates two parallel unions, one for filters and one for sorts, from a macro list each. An
 * entry in a list supplies the enumerator, the content tag, the record type and the two Data
 * accessors of one kind, so these cannot drift apart. The record types themselves are written out
 * first, in FilterRecords, and aliased into the class that uses them. A reader asks
 * TargetFilterType() or TargetSortType() for the kind and then takes the record from the matching
 * DataAs accessor.
 */
#pragma once
// How a talent, a unit-counting predicate condition and the unit-switching effect choose their
// targets: a filter that keeps some units of the field and a sort that orders them. Both are
// unions whose "choice" stands in the record's own object. Target selection reads the kind and
// the held record; a filter or sort without a record is the content check's business.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_intervals.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/internal/union_kinds.h"

namespace ServerData {

namespace FilterRecords {

using CellList = std::vector<std::shared_ptr<const CoordsInfo>>;

// Base for kinds that are fully described by their tag. The final class passes itself as Self, so
// the content row is typed on the final class and not on this base.
template <class Self>
class NoKeys : public ORV::Data::ContentRow<Self> {
public:
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};

class AllTargetFilterInfo final : public NoKeys<AllTargetFilterInfo> {
public:
    static constexpr std::string_view Name = "AllTargetFilterInfo";
};
// Keeps a list of cell records; an empty list is what a fresh record holds.
class CellsTargetFilterInfo final : public ORV::Data::ContentRow<CellsTargetFilterInfo> {
public:
    static constexpr std::string_view Name = "CellsTargetFilterInfo";
    CellList Cells;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("Cells", "cells", &CellsTargetFilterInfo::Cells));
    }
};
// Has the same "cells" key as CellsTargetFilterInfo, so the content of the two looks alike and
// only the union's tag separates them. Mirror is stored here and not applied: the cells stay as
// the content wrote them.
class RelativeCellsTargetFilterInfo final : public ORV::Data::ContentRow<RelativeCellsTargetFilterInfo> {
public:
    static constexpr std::string_view Name = "RelativeCellsTargetFilterInfo";
    CellList Cells;
    bool Mirror = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("Cells", "cells", &RelativeCellsTargetFilterInfo::Cells),
                          Flag("Mirror", "mirror", &RelativeCellsTargetFilterInfo::Mirror));
    }
};
// Columns are plain integers in the content, hence Values here where the cell filters use Records.
class ColumnsTargetFilterInfo final : public ORV::Data::ContentRow<ColumnsTargetFilterInfo> {
public:
    static constexpr std::string_view Name = "ColumnsTargetFilterInfo";
    std::vector<std::int32_t> Cols;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Values("Cols", "cols", &ColumnsTargetFilterInfo::Cols));
    }
};
// The counterpart of ColumnsTargetFilterInfo under the key "rows"; the numbers are stored as
// given, with no range check.
class RowsTargetFilterInfo final : public ORV::Data::ContentRow<RowsTargetFilterInfo> {
public:
    static constexpr std::string_view Name = "RowsTargetFilterInfo";
    std::vector<std::int32_t> Rows;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Values("Rows", "rows", &RowsTargetFilterInfo::Rows));
    }
};

// The four distance kinds differ only in what target selection does with the distance.
template <class Self>
class DistanceFilter : public ORV::Data::ContentRow<Self> {
public:
    // A float, so fractional distances are kept; 0 until read.
    float Distance = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Inside the template, DistanceFilter means DistanceFilter<Self>, so the member pointer
        // belongs to this base and each kind gets a field list of its own type.
        return MakeFields(Real("Distance", "distance", &DistanceFilter::Distance));
    }
};
// A kind built on DistanceFilter adds only its Name. It must still be a separate type, because the
// row is instantiated per type.
class NearTargetFilter final : public DistanceFilter<NearTargetFilter> {
public:
    static constexpr std::string_view Name = "NearTargetFilter";
};
class FarTargetFilter final : public DistanceFilter<FarTargetFilter> {
public:
    static constexpr std::string_view Name = "FarTargetFilter";
};
class NearColumnTargetFilter final : public DistanceFilter<NearColumnTargetFilter> {
public:
    static constexpr std::string_view Name = "NearColumnTargetFilter";
};
class FarColumnTargetFilter final : public DistanceFilter<FarColumnTargetFilter> {
public:
    static constexpr std::string_view Name = "FarColumnTargetFilter";
};
// No distance or other setting is read for this kind, nor for the two that follow.
class AttackTargetFilter final : public NoKeys<AttackTargetFilter> {
public:
    static constexpr std::string_view Name = "AttackTargetFilter";
};
class NewCollisionsTargetFilter final : public NoKeys<NewCollisionsTargetFilter> {
public:
    static constexpr std::string_view Name = "NewCollisionsTargetFilter";
};
class InteractorTargetFilter final : public NoKeys<InteractorTargetFilter> {
public:
    static constexpr std::string_view Name = "InteractorTargetFilter";
};

// "No sorting" is a kind with its own record too, so that each tag of the union has one.
class NoneTargetSort final : public NoKeys<NoneTargetSort> {
public:
    static constexpr std::string_view Name = "NoneTargetSort";
};
// Unlike the near filter, the near sort has no distance: it needs no limit, only the kind.
class NearTargetSort final : public NoKeys<NearTargetSort> {
public:
    static constexpr std::string_view Name = "NearTargetSort";
};
class FarTargetSort final : public NoKeys<FarTargetSort> {
public:
    static constexpr std::string_view Name = "FarTargetSort";
};
// Shared by the sorts that have a direction. Ascending is false in a fresh record, so content that
// wants ascending order has to say so.
template <class Self>
class AscendingSort : public ORV::Data::ContentRow<Self> {
public:
    bool Ascending = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Flag("Ascending", "ascending", &AscendingSort::Ascending));
    }
};
class DistanceTargetSort final : public AscendingSort<DistanceTargetSort> {
public:
    static constexpr std::string_view Name = "DistanceTargetSort";
};
class HpTargetSort final : public AscendingSort<HpTargetSort> {
public:
    static constexpr std::string_view Name = "HpTargetSort";
};
// Holds no seed, so the record alone does not determine the resulting order.
class ShuffleTargetSort final : public NoKeys<ShuffleTargetSort> {
public:
    static constexpr std::string_view Name = "ShuffleTargetSort";
};

}  // namespace FilterRecords

// The columns are enumerator, value, content tag and record type. X(Near, 5, "Near",
// NearTargetFilter) gives TargetFilterE::Near, DataIsNear() and a DataAsNear() that returns a
// NearTargetFilter. Values run from 0 in list order, so add a new kind at the end. Unlike the
// helper macros below, this list stays defined for files that include the header.
#define CB_TARGET_FILTERS(X)                                                                               \
    X(All, 0, "All", AllTargetFilterInfo) X(Cells, 1, "Cells", CellsTargetFilterInfo)                      \
    X(RelativeCells, 2, "RelativeCells", RelativeCellsTargetFilterInfo)                                    \
    X(Columns, 3, "Columns", ColumnsTargetFilterInfo) X(Rows, 4, "Rows", RowsTargetFilterInfo)             \
    X(Near, 5, "Near", NearTargetFilter) X(Far, 6, "Far", FarTargetFilter)                                 \
    X(NearColumn, 7, "NearColumn", NearColumnTargetFilter) X(FarColumn, 8, "FarColumn", FarColumnTargetFilter) \
    X(Attack, 9, "Attack", AttackTargetFilter) X(NewCollisions, 10, "NewCollisions", NewCollisionsTargetFilter) \
    X(Interactor, 11, "Interactor", InteractorTargetFilter)

// Same columns as the filter list but numbered separately: Near is 1 here and 5 among the filters,
// so a bare number means nothing without its enum.
#define CB_TARGET_SORTS(X)                                                                             \
    X(None, 0, "None", NoneTargetSort) X(Near, 1, "Near", NearTargetSort) X(Far, 2, "Far", FarTargetSort) \
    X(Distance, 3, "Distance", DistanceTargetSort) X(Hp, 4, "Hp", HpTargetSort)                          \
    X(Shuffle, 5, "Shuffle", ShuffleTargetSort)

// Each helper takes all four columns, even those it ignores, because the lists pass four arguments
// to whichever macro they are given.
#define CB_FILTER_IS(member, value, tag, record) \
    bool DataIs##member() const { return Data.Is(TargetFilterE::member); }
// The return type is the record of that kind, and the pointer is null while the union holds
// another kind.
#define CB_FILTER_AS(member, value, tag, record) \
    const record* DataAs##member() const { return Data.As<TargetFilterE::member>(); }
// The sorts need their own pair of helpers because the enum's name is written into the macro body.
#define CB_SORT_IS(member, value, tag, record) \
    bool DataIs##member() const { return Data.Is(TargetSortE::member); }
#define CB_SORT_AS(member, value, tag, record) \
    const record* DataAs##member() const { return Data.As<TargetSortE::member>(); }

// Mentions no enum, so it serves filters and sorts alike.
#define CB_FILTER_RECORD_ALIAS(member, value, tag, record) using record = FilterRecords::record;

// One filter as the content gives it; the settings are in the record held by Data.
class TargetFilters final : public ORV::Data::ContentRow<TargetFilters> {
public:
    static constexpr std::string_view Name = "TargetFilters";
    enum class TargetFilterE : std::int32_t { CB_TARGET_FILTERS(CB_UNION_MEMBER) };
    // Has to come before Data and the accessors, which use the record names without FilterRecords.
    // It also lets other code write TargetFilters::NearTargetFilter. No comma follows the enum in
    // the union below, since the expansion brings its own.
    CB_TARGET_FILTERS(CB_FILTER_RECORD_ALIAS)

    ORV::Data::ContentUnion<TargetFilterE CB_TARGET_FILTERS(CB_UNION_RECORD)> Data;

    TargetFilterE TargetFilterType() const { return Data.TagType(); }
    const std::string& TargetFilterChoice() const { return Data.Choice(); }
    // Expands to twelve DataIs tests; the next line adds the twelve matching DataAs accessors.
    CB_TARGET_FILTERS(CB_FILTER_IS)
    CB_TARGET_FILTERS(CB_FILTER_AS)

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // The tags come from the same list as the enum and the records, so their order agrees
        // without upkeep by hand.
        return MakeFields(InlineUnion("TargetFilter", &TargetFilters::Data, {CB_TARGET_FILTERS(CB_UNION_TAG)}));
    }
};

// Built like TargetFilters, with six kinds.
class TargetSorts final : public ORV::Data::ContentRow<TargetSorts> {
public:
    static constexpr std::string_view Name = "TargetSorts";
    enum class TargetSortE : std::int32_t { CB_TARGET_SORTS(CB_UNION_MEMBER) };
    // The filter alias macro fits here because the sort records live in FilterRecords as well.
    CB_TARGET_SORTS(CB_FILTER_RECORD_ALIAS)

    ORV::Data::ContentUnion<TargetSortE CB_TARGET_SORTS(CB_UNION_RECORD)> Data;

    TargetSortE TargetSortType() const { return Data.TagType(); }
    const std::string& TargetSortChoice() const { return Data.Choice(); }
    CB_TARGET_SORTS(CB_SORT_IS)
    CB_TARGET_SORTS(CB_SORT_AS)

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(InlineUnion("TargetSort", &TargetSorts::Data, {CB_TARGET_SORTS(CB_UNION_TAG)}));
    }
};

#undef CB_FILTER_RECORD_ALIAS
#undef CB_FILTER_IS
#undef CB_FILTER_AS
#undef CB_SORT_IS
#undef CB_SORT_AS

}  // namespace ServerData

// Only the two outer rows are declared here, each with its counterpart in target_filters.cpp.
CB_CONTENT_ROW_EXTERN(ServerData::TargetFilters);
CB_CONTENT_ROW_EXTERN(ServerData::TargetSorts);
