/*
 * Turns a time point into the UTC timestamp and date texts of the signature and chains four
 * HMAC-SHA256 steps into the signing key, with the hashing done by the support crypto library. The
 * date text is cut from the timestamp, so the two always agree.
 */
#include "objectstorage/signer/v4_keys.h"

#include <chrono>
#include <cstdio>

#include "support/crypto.h"

namespace objectstorage::v4 {

namespace {

struct Civil {
  int year;
  unsigned month, day, hour, minute, second;
};

Civil ToCivil(TimePoint t) {
  // Flooring to days and then to seconds drops fractions instead of rounding and keeps a time
  // before the epoch on its own day.
  auto day = std::chrono::floor<std::chrono::days>(t);
  std::chrono::year_month_day ymd{day};
  std::chrono::hh_mm_ss hms{std::chrono::floor<std::chrono::seconds>(t - day)};
  return {static_cast<int>(ymd.year()),
          static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day()),
          static_cast<unsigned>(hms.hours().count()),
          static_cast<unsigned>(hms.minutes().count()),
          static_cast<unsigned>(hms.seconds().count())};
}

}  // namespace

std::string hmacSHA256(std::string_view key, std::string_view data) {
  return support::crypto::HMACSHA256(key, data);
}

std::string hashSHA256(std::string_view data) { return support::crypto::SHA256(data); }

std::string formatTime(TimePoint t) {
  Civil c = ToCivil(t);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02u%02uT%02u%02u%02uZ", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buf;
}

// The first eight characters of "20200131T235959Z" are "20200131".
std::string formatShortTime(TimePoint t) { return formatTime(t).substr(0, 8); }

std::string deriveSigningKey(std::string_view region, std::string_view service,
                             std::string_view secret, TimePoint t) {
  // Each step's raw 32-byte output, not its hex, is the key of the next step.
  std::string key = hmacSHA256("AWS4" + std::string(secret), formatShortTime(t));
  key = hmacSHA256(key, region);
  key = hmacSHA256(key, service);
  return hmacSHA256(key, "aws4_request");
}

}  // namespace objectstorage::v4
