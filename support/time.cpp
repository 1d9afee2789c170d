/*
 * Converts between Unix seconds and Gregorian calendar fields, and reads and writes RFC 3339 text.
 * All calendar arithmetic runs on a day count since 1970-01-01, through DaysFromCivil and
 * CivilFromDays. FloorDiv splits seconds into days and seconds of day, so instants before 1970
 * land on the earlier day. A Time holds a UTC instant: ToCivil adds offset_seconds and FromCivil
 * subtracts it, so only the display depends on the offset. ParseRFC3339 checks fixed positions,
 * reads an optional fraction and a required zone, and builds through FromCivil; Format goes the
 * other way through ToCivil.
 */
#include "support/time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace support {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Moves January and February into the previous year, so the year starts in March and the leap
  // day falls last; 2024-02-29 counts as year 2023.
  y -= m <= 2;
  // Floors the division for negative years, so yoe stays in 0..399. 146097 is the number of days
  // in 400 Gregorian years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year. Month index 0 is March, and (153*mp+2)/5 gives the days before
  // each month: May (mp 2) gives 61.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 moves the epoch from 0000-03-01 to 1970-01-01; tracing 1970-01-01 gives era 4, doe
  // 135080 and a result of 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Inverse of DaysFromCivil: shifts back to the 0000-03-01 epoch, then floors into 400-year eras.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Corrects for the leap days of every 4, 100 and 400 years. The last day of an era (doe 146096)
  // still gives yoe 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // mp 0..9 are March to December, and 10 and 11 are January and February, which belong to the
  // next civil year; hence the increment below.
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

// Rounds toward negative infinity: FloorDiv(-1, 86400) is -1, where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int64_t y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Expects m in 1..12, since it indexes the table directly.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Writes the time in its own offset through ToCivil. The fraction is printed as nine digits, then
// trailing zeros are dropped: 120000000 becomes .12. A zero fraction prints nothing.
std::string Format(const Time& t, bool nano) {
  Time::Civil c = t.ToCivil();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02d", static_cast<long long>(c.year),
                c.month, c.day, c.hour, c.minute, c.second);
  std::string out = buf;
  if (nano && t.nanos != 0) {
    char frac[16];
    std::snprintf(frac, sizeof frac, "%09d", t.nanos);
    std::string f = frac;
    while (!f.empty() && f.back() == '0') f.pop_back();
    out += '.';
    out += f;
  }
  // A zero offset is written as Z, so an input of +00:00 comes back as Z.
  if (t.offset_seconds == 0) {
    out += 'Z';
  } else {
    int off = t.offset_seconds;
    char sign = off < 0 ? '-' : '+';
    if (off < 0) off = -off;
    // 19800 seconds prints +05:30; any seconds left over beyond whole minutes are not shown.
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 3600, (off / 60) % 60);
    out += buf;
  }
  return out;
}

// Reads exactly n ASCII digits at pos. It fails on short text or on any non-digit, and out may be
// partly set when it fails.
bool Digits(std::string_view s, size_t pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

Time Time::Now() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  // A floored split keeps the nanosecond part in 0..999999999 even for instants before 1970.
  return Time{FloorDiv(ns, 1000000000),
              static_cast<int32_t>(ns - FloorDiv(ns, 1000000000) * 1000000000), 0}
      .Local();
}

Time Time::Local() const {
  time_t secs = static_cast<time_t>(unix_seconds);
  struct tm tm {};
  Time t = *this;
  // Only the offset changes. If localtime_r fails, the copy keeps the offset it had.
  if (localtime_r(&secs, &tm)) t.offset_seconds = static_cast<int32_t>(tm.tm_gmtoff);
  return t;
}

Time::Civil Time::ToCivil() const {
  // Moves to local wall time first, then the floored split keeps secs in 0..86399 for instants
  // before 1970.
  int64_t local = unix_seconds + offset_seconds;
  int64_t days = FloorDiv(local, 86400);
  int64_t secs = local - days * 86400;
  Civil c{};
  unsigned m, d;
  CivilFromDays(days, c.year, m, d);
  c.month = static_cast<int>(m);
  c.day = static_cast<int>(d);
  c.hour = static_cast<int>(secs / 3600);
  c.minute = static_cast<int>((secs / 60) % 60);
  c.second = static_cast<int>(secs % 60);
  // Adding 7 lifts a negative remainder, and the 4 puts day 0 on Thursday: day -1 (1969-12-31)
  // gives 3, Wednesday.
  c.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  // Counts from 1: 1970-02-01, day 31, gives 32.
  c.yearday = static_cast<int>(days - DaysFromCivil(c.year, 1, 1) + 1);
  return c;
}

Time Time::FromCivil(int64_t year, int month, int day, int hour, int minute, int second,
                     int32_t nanos, int32_t offset_seconds) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Subtracting the offset gives UTC: 10:00 at +05:30 is 04:30 UTC. Fields are taken as given
  // here; ParseRFC3339 range-checks them before calling.
  int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second - offset_seconds;
  return Time{secs, nanos, offset_seconds};
}

std::string FormatRFC3339Nano(const Time& t) { return Format(t, true); }
std::string FormatRFC3339(const Time& t) { return Format(t, false); }

std::optional<Time> ParseRFC3339(std::string_view s) {
  int year, month, day, hour, minute, second;
  // Requires at least 20 bytes before the indexed reads: 19 for the date and time and one for the
  // zone. The separator may be T or t.
  if (!Digits(s, 0, 4, year) || s.size() < 20 || s[4] != '-' || !Digits(s, 5, 2, month) ||
      s[7] != '-' || !Digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != 't') ||
      !Digits(s, 11, 2, hour) || s[13] != ':' || !Digits(s, 14, 2, minute) || s[16] != ':' ||
      !Digits(s, 17, 2, second))
    return std::nullopt;
  // Rejects dates that do not exist, such as 2023-02-29; a leap second of 60 is rejected too.
  if (month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return std::nullopt;
  size_t pos = 19;
  int32_t nanos = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    size_t start = pos;
    int64_t frac = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      // Digits past the ninth are consumed but dropped, so the fraction is truncated, not rounded.
      if (pos - start < 9) frac = frac * 10 + (s[pos] - '0');
      ++pos;
    }
    size_t n = pos - start;
    if (n == 0) return std::nullopt;
    // Scales a short fraction up to nanoseconds: .12 becomes 120000000.
    for (size_t i = n; i < 9; ++i) frac *= 10;
    nanos = static_cast<int32_t>(frac);
  }
  int32_t offset = 0;
  if (pos < s.size() && (s[pos] == 'Z' || s[pos] == 'z')) {
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    int oh, om;
    // The offset must be exactly a sign, hh:mm. The Digits call confirms the hour digits exist
    // before the colon's index is tested.
    if (!Digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
        !Digits(s, pos + 4, 2, om) || oh > 23 || om > 59)
      return std::nullopt;
    offset = (oh * 3600 + om * 60) * (s[pos] == '-' ? -1 : 1);
    pos += 6;
  } else {
    return std::nullopt;
  }
  // Any bytes after the zone fail the parse.
  if (pos != s.size()) return std::nullopt;
  return Time::FromCivil(year, month, day, hour, minute, second, nanos, offset);
}

}  // namespace support
