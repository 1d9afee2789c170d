// Paging through an operation's results with the paginator its request carries: whether
// another page exists, the unsent request for the next page, and a loop over every page. This
// is the older paging interface: each of the three writes a deprecation notice, once per
// process, through the first configured logger that calls it.
#pragma once

#include <functional>
#include <memory>

#include "objectstorage/awsutil/value.h"
#include "objectstorage/request.h"
#include "support/error.h"

namespace objectstorage {

// The record types behind a paged request's Params and Data, which the request holds untyped.
struct PageTypes {
  const awsutil::Type& input;
  const awsutil::Type& output;

  template <class In, class Out>
  static PageTypes Of() {
    return {awsutil::TypeOf<In>(), awsutil::TypeOf<Out>()};
  }
};

// Whether the output (of type `output`) names a next page.
bool HasNextPage(Request& r, const awsutil::Type& output);
// The request for the next page, not sent: a deep copy of the input with the next-page tokens
// stored into it, and a new, empty output. Null when there is no next page.
std::shared_ptr<Request> NextPage(Request& r, const PageTypes& types);
// Sends r and each following page, handing every page's output to fn with whether it is the
// last; fn returning false stops the loop with that page's Error. The first failed send ends
// the loop with its error.
support::Error EachPage(
    Request& r, const PageTypes& types,
    const std::function<bool(const std::shared_ptr<void>& data, bool last)>& fn);

template <class Out>
bool HasNextPage(Request& r) {
  return HasNextPage(r, awsutil::TypeOf<Out>());
}
template <class In, class Out>
std::shared_ptr<Request> NextPage(Request& r) {
  return NextPage(r, PageTypes::Of<In, Out>());
}
template <class In, class Out>
support::Error EachPage(
    Request& r, const std::function<bool(const std::shared_ptr<Out>& data, bool last)>& fn) {
  return EachPage(r, PageTypes::Of<In, Out>(), [&fn](const std::shared_ptr<void>& data, bool last) {
    return fn(std::static_pointer_cast<Out>(data), last);
  });
}

}  // namespace objectstorage
