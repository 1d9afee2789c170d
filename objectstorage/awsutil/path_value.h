// Reading values out of records with a query, and storing one value at a dotted path.
#pragma once

#include <string_view>
#include <vector>

#include "objectstorage/awsutil/value.h"
#include "support/error.h"

namespace objectstorage::awsutil {

// The values that the query expression (see query.h) selects in i, a record or a reference
// to one: none for null, an unset reference or an empty map; the elements of a list; else the
// one value. The values are i's own (kept alive with i), not copies. A query that does not
// parse gives its error and no values.
support::Result<std::vector<Any>> ValuesAtPath(const Any& i, std::string_view path);

// Stores v at the dotted path in i (a reference to the root record), making the missing
// records on the way. v holding nothing clears the reference the path ends in; a reference in
// v stores what it refers to (its zero value when unset). v must be of the type of the places
// the path selects, or a reference to one: anything else ends the program.
void SetValueAtPath(const Any& i, std::string_view path, const Any& v);

}  // namespace objectstorage::awsutil
