#include "hostkit/common/types/unix_time.h"

#include <cstdint>
#include <optional>

namespace support::json {

void Traits<hostkit::types::UnixTime>::Write(Writer& w, const hostkit::types::UnixTime& v) {
  // unix_seconds is already the floor of the instant (nanos are never negative).
  w.Int(v.time.unix_seconds);
}

void Traits<hostkit::types::UnixTime>::Read(const Value& j, hostkit::types::UnixTime& v,
                                            DecodeState& st, std::string_view where) {
  if (const std::optional<int64_t> seconds = ToInt64(j)) {
    v.time = support::Time::FromUnix(*seconds).Local();
    return;
  }
  st.Note(MismatchError(j, "int64", where));
}

}  // namespace support::json
