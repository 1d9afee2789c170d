/*
 * Writes a UnixTime as a bare integer of whole seconds and reads one back in local time, accepting
 * any JSON integer within int64, "-0" included, and noting a mismatch for anything else.
 */
#include "hostkit/common/types/unix_time.h"

#include <cstdint>
#include <limits>

namespace support::json {

void Traits<hostkit::types::UnixTime>::Write(Writer& w, const hostkit::types::UnixTime& v) {
  // unix_seconds is already the floor of the instant (nanos are never negative).
  w.Int(v.time.unix_seconds);
}

void Traits<hostkit::types::UnixTime>::Read(const Value& j, hostkit::types::UnixTime& v,
                                            DecodeState& st, std::string_view where) {
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    v.time = support::Time::FromUnix(j.get<int64_t>()).Local();
    return;
  }
  if (j.is_number_unsigned()) {
    // Non-negative integers may arrive unsigned; above the int64 maximum, as with
    // 9223372036854775808, they fall through to the mismatch.
    const uint64_t u = j.get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      v.time = support::Time::FromUnix(static_cast<int64_t>(u)).Local();
      return;
    }
  }
  if (IsIntegerNegativeZero(j)) {
    v.time = support::Time::FromUnix(0).Local();
    return;
  }
  st.Note(MismatchError(j, "int64", where));
}

}  // namespace support::json
