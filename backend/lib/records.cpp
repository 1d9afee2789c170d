/*
 * Stamps a document with the current time in RFC 3339 with nanoseconds.
 */
#include "backend/lib/records.h"

namespace backend::lib {

void VantrelDocument::SetLastUpdatedTime() {
  LastUpdatedAt = support::FormatRFC3339Nano(support::Time::Now());
}

}  // namespace backend::lib
