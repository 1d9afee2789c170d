// A point in time with the UTC offset it was read with, and its RFC 3339 forms.
// The zero Time is midnight UTC on 1 January of the year 1 (the "unset" time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace support {

struct Time {
  int64_t unix_seconds = kZeroUnixSeconds;  // seconds since 1970-01-01T00:00:00Z
  int32_t nanos = 0;                        // 0..999999999
  int32_t offset_seconds = 0;               // the zone offset to show it in (east positive)

  static constexpr int64_t kZeroUnixSeconds = -62135596800;  // 0001-01-01T00:00:00Z

  bool IsZero() const { return unix_seconds == kZeroUnixSeconds && nanos == 0; }
  static Time FromUnix(int64_t seconds, int32_t nanos = 0) { return {seconds, nanos, 0}; }
  static Time Now();
  // The same instant shown in the process's local time zone.
  Time Local() const;
  // Breaks the time down in its own offset.
  struct Civil {
    int64_t year;
    int month, day, hour, minute, second;
    int weekday;  // 0 = Sunday
    int yearday;  // 1..366
  };
  Civil ToCivil() const;
  static Time FromCivil(int64_t year, int month, int day, int hour, int minute, int second,
                        int32_t nanos, int32_t offset_seconds);

  friend bool operator==(const Time& a, const Time& b) {
    return a.unix_seconds == b.unix_seconds && a.nanos == b.nanos;
  }
};

// "2006-01-02T15:04:05.999999999Z07:00": fraction trimmed of trailing zeros, "Z" for offset 0.
std::string FormatRFC3339Nano(const Time& t);
// "2006-01-02T15:04:05Z07:00".
std::string FormatRFC3339(const Time& t);
// Reads RFC 3339 with an optional fraction of up to nine digits; keeps the offset.
std::optional<Time> ParseRFC3339(std::string_view text);

}  // namespace support
