// The date-time value of the generated models: read in the service's eighteen forms (the
// first form that reads the whole text wins) and written in UTC with milliseconds.
#pragma once

#include <string>
#include <string_view>

#include "support/error.h"
#include "support/time.h"

namespace core {

struct DateTime {
  support::Time time;
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.time == b.time; }
};

// Reads a date-time text; the empty text is 1970-01-01T00:00:00Z.
support::Result<DateTime> ParseDateTime(std::string_view text);
// "2021-03-04T04:06:07.123Z": UTC, the fraction cut to three digits.
std::string FormatDateTime(const DateTime& value);
// The same instant in UTC.
support::Time NormalizeDateTimeUTC(const support::Time& t);

// The core's start-up share: appends its eight reading forms to the date-time type's ten and
// installs NormalizeDateTimeUTC for writing; once (reading and writing do it when not done).
void InitDateTimeForms();
// Appends the core's eight forms once more and installs the normaliser, as a copy of the core
// does at its start-up.
using DateTimeNormalizer = support::Time (*)(const support::Time&);
void AppendServiceDateTimeForms(DateTimeNormalizer normalizer);

}  // namespace core
