// A point in time that JSON carries as a bare integer of whole seconds since the Unix epoch,
// as token records and token claims hold it. Read values are shown in local time.
#pragma once

#include <string_view>

#include "support/json.h"
#include "support/time.h"

namespace hostkit::types {

struct UnixTime {
  support::Time time;  // the zero Time until set or read

  support::Time Time() const { return time; }
};

}  // namespace hostkit::types

namespace support::json {

template <>
struct Traits<hostkit::types::UnixTime> {
  static void Write(Writer& w, const hostkit::types::UnixTime& v);
  // Only a JSON integer in the 64-bit range is accepted; a fraction, an exponent form or
  // any other type is a decoding error and leaves the value as it was.
  static void Read(const Value& j, hostkit::types::UnixTime& v, DecodeState& st,
                   std::string_view where);
  static bool IsEmpty(const hostkit::types::UnixTime&) { return false; }
};

}  // namespace support::json
