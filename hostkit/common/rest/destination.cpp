/*
 * Builds writer destinations, either appending every piece to a string or keeping the caller's
 * sink.
 */
#include "hostkit/common/rest/destination.h"

namespace hostkit::rest {

Dest Dest::Writer(std::string* out) {
  return Writer([out](std::string_view bytes) {
    out->append(bytes);
    return support::Error();
  });
}

Dest Dest::Writer(Sink sink) {
  Dest d;
  d.sink_ = std::move(sink);
  return d;
}

}  // namespace hostkit::rest
