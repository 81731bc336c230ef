#pragma once
// Turns the JSON source of one content table into the AMF3 value of its table file, in the shape
// the client's store reads: an id table's rows in the keyed part under their id as text, a
// single-row table as the row itself, every JSON object an array with only a keyed part (the
// decoder refuses AMF3 objects), JSON arrays dense arrays, integers beyond the 29-bit wire range
// doubles, and {"$date": "..."} a double of Unix seconds, as the rows read dates.

#include <optional>
#include <string>
#include <string_view>

#include "core/amf/amf.h"
#include "data/sources/content_tables.h"

namespace ORV::Data::Sources {

// Throws ContentError naming `sourceName` and the JSON path of the first fault.
Amf CompileTable(const TableInfo& table, std::string_view json, const std::string& sourceName);

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SSZ" (UTC) as seconds since 1970-01-01 00:00 UTC.
std::optional<double> ParseDate(std::string_view text);

}  // namespace ORV::Data::Sources
