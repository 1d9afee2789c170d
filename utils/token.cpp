/*
 * Strips bearer prefixes from a token line by line and decides whether a JSON Web Token must be
 * refreshed. IsTokenExpired trims the token with TrimBearer, splits it at dots and requires
 * exactly three parts. It then decodes the header and claims segments through DecodeSegment and
 * compares the numeric exp claim with the clock plus kTokenRefreshMarginSeconds. Any failure along
 * the way answers expired.
 */
#include "utils/token.h"

#include <optional>

#include "support/json.h"
#include "support/strings.h"
#include "support/time.h"

namespace utils {
namespace {

constexpr std::string_view kWord = "bearer ";

// Matches "bearer " at pos, ignoring the case of ASCII letters only. pos must not exceed
// text.size(); TrimBearer keeps to this by passing only indices below the line length.
bool IsBearerAt(std::string_view text, size_t pos) {
  if (text.size() - pos < kWord.size()) return false;
  for (size_t i = 0; i < kWord.size(); ++i) {
    char c = text[pos + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kWord[i]) return false;
  }
  return true;
}

// A base64url segment of a token, padded or not, decoded as a JSON object.
std::optional<support::json::Value> DecodeSegment(std::string_view segment) {
  // A segment is decoded as padded only when its length is a multiple of 4 and it contains an "=".
  const bool padded = segment.size() % 4 == 0 && segment.find('=') != std::string_view::npos;
  auto bytes = support::Base64Decode(segment, /*url=*/true, /*pad=*/padded);
  if (!bytes) return std::nullopt;
  auto value = support::json::Parse(*bytes);
  if (!value || !value->is_object()) return std::nullopt;
  return std::move(*value);
}

}  // namespace

std::string TrimBearer(std::string_view token) {
  std::string out;
  out.reserve(token.size());
  size_t start = 0;
  // The <= bound gives one pass for an empty token and one for the empty piece after a trailing
  // newline. For "a\n" the first pass appends "a" and the newline, and the second appends nothing,
  // giving "a\n".
  while (start <= token.size()) {
    size_t end = token.find('\n', start);
    if (end == std::string_view::npos) end = token.size();
    std::string_view line = token.substr(start, end - start);
    size_t keep = 0;
    for (size_t i = 0; i < line.size(); ++i)
      if (IsBearerAt(line, i)) keep = i + kWord.size();
    out.append(line.substr(keep));
    if (end < token.size()) out.push_back('\n');
    start = end + 1;
  }
  return out;
}

bool IsTokenExpired(std::string_view token, int64_t now_unix_seconds) {
  const std::string bare = TrimBearer(token);
  const std::vector<std::string> segments = support::Split(bare, ".");
  if (segments.size() != 3) return true;
  // The header must also decode to a JSON object, although none of its members are read.
  if (!DecodeSegment(segments[0])) return true;
  auto claims = DecodeSegment(segments[1]);
  if (!claims) return true;
  auto exp = claims->find("exp");
  if (exp == claims->end()) return true;
  const std::optional<double> read = support::json::ToDouble(*exp);
  if (!read) return true;
  const double expiry = *read;
  // With now at 1700000000 the limit is 1700000600. An exp of exactly that value is not expired,
  // while 1700000599 is.
  if (expiry == 0) return true;
  // Compared as floating point so that no claim, however large, overflows.
  return static_cast<double>(now_unix_seconds + kTokenRefreshMarginSeconds) > expiry;
}

bool IsTokenExpired(std::string_view token) {
  return IsTokenExpired(token, support::Time::Now().unix_seconds);
}

}  // namespace utils
