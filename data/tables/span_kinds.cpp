/*
 * Writes both span kinds to JSON as total seconds, so five minutes gives 300 and not 5.
 */
#include "data/tables/span_kinds.h"

#include <nlohmann/json.hpp>

namespace ServerData::Internal {

nlohmann::json MinutesKind::Json(Platform::TimeSpan m) const { return m.TotalSeconds(); }
nlohmann::json ValueSecondsKind::Json(Platform::TimeSpan m) const { return m.TotalSeconds(); }

}  // namespace ServerData::Internal
