/*
 * Renders a date-time as text, in one of two forms picked by the flag.
 */
#include "core/log/internal/log_text.h"

#include <cstdio>

#include "core/env/date_time_utils.h"

namespace ORV::Project::Internal {

std::string DateText(Platform::DateTime date, bool replaceDates) {
    if (replaceDates) return DateTimeUtils::ToLongCyrString(date);
    // A four-digit year gives 19 characters plus the terminator, well inside the 32 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(),
                  date.Hour(), date.Minute(), date.Second());
    return text;
}

}  // namespace ORV::Project::Internal
