/*
 * Formats a date as Russian text in local time and compares dates with the server clock. The tests
 * and the span read the clock anew on each call, so two calls in a row may see different moments.
 */
#include "core/env/date_time_utils.h"

#include "core/env/server_time.h"
#include "platform/text/number_text.h"

namespace ORV::Project {

namespace {

// "ru-RU" month names in the genitive, used when a day stands before the month.
constexpr const char* MonthsGenitive[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                          "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

std::string Pad(int value, int digits) { return Platform::Text::ToPadded(static_cast<std::int64_t>(value), digits); }

}  // namespace

std::string DateTimeUtils::ToLongCyrString(Platform::DateTime date) {
    const Platform::DateTime local = date.ToLocalTime();
    // Month() counts from 1 and the name table from 0, so March (3) takes entry 2, "марта".
    return Pad(local.Day(), 2) + " " + MonthsGenitive[local.Month() - 1] + " " + Pad(local.Year(), 4) + " " +
           Pad(local.Hour(), 2) + ":" + Pad(local.Minute(), 2) + ":" + Pad(local.Second(), 2);
}

bool DateTimeUtils::IsToday(Platform::DateTime date) {
    return ServerTime::UtcNow().Date().Ticks() == date.Date().Ticks();
}

// Strict like InPast, so a date equal to now is neither in the future nor in the past.
bool DateTimeUtils::InFuture(Platform::DateTime date) { return date.ToUniversalTime() > ServerTime::UtcNow(); }

bool DateTimeUtils::InPast(Platform::DateTime date) { return date.ToUniversalTime() < ServerTime::UtcNow(); }

Platform::TimeSpan DateTimeUtils::SpanAfterNow(Platform::DateTime date) {
    return date.ToUniversalTime() - ServerTime::UtcNow();
}

}  // namespace ORV::Project
