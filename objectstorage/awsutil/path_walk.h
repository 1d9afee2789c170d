// The dotted-path walk behind SetValueAtPath: the places that a path such as "A.B[0].C || D"
// selects in a record, optionally creating the missing records on the way.
#pragma once

#include <string_view>
#include <vector>

#include <re2/re2.h>

#include "objectstorage/awsutil/value.h"

namespace objectstorage::awsutil {

// One selected location. A hidden field can be read but not stored into.
struct Place {
  Any value;
  bool settable = true;
};

struct WalkOptions {
  bool create_path = false;     // make unset references on the way, keep unset lists and maps
  bool case_sensitive = false;  // names match exactly, and must begin with an upper-case letter
  bool nil_term = false;        // clear the reference that the last component names
};

// The places the path selects in root (a record, or a reference to one); empty when none.
std::vector<Place> WalkPath(const Any& root, std::string_view path, WalkOptions options);

// "(.+)\[(-?\d+)?\]$": a component's name and bracket; made on first use, read-only after.
const re2::RE2& IndexRe();

}  // namespace objectstorage::awsutil
