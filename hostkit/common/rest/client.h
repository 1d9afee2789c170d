// The REST client: builds a Request, sends it once through its own HTTP transport (one
// connection cache per client) and decodes the answer into the caller's destinations.
#pragma once

#include <memory>
#include <optional>

#include "hostkit/common/rest/destination.h"
#include "hostkit/common/rest/errors.h"
#include "hostkit/common/rest/request.h"
#include "support/error.h"
#include "support/http_client.h"

namespace hostkit::rest {

struct DoResult {
  std::optional<support::HttpResponse> response;  // absent when building or sending failed
  support::Error error;
};

class Client {
 public:
  // The options carry the client's bounds; the default is the transport's: 30 seconds and an
  // answer of at most 64 MiB (so no wait for a token is endless).
  explicit Client(support::HttpClientOptions options = {});

  // Sends the request once, without retry.
  // - Every DefaultHeader name the request lacks is added, then "Accept" and "Content-Type"
  //   with "application/json" where still missing.
  // - 2xx: a writer gets the body unchanged, piece by piece as it arrives (a failure part way
  //   leaves it with what came); a JSON destination gets the first JSON value of
  //   the body (trailing bytes ignored; an empty body gives ErrEmptyResponseBody).
  // - Otherwise: a non-empty body that decodes whole into the error destination gives no
  //   error (the caller inspects the destination); else the error is an ErrorResponse.
  DoResult Do(const Request& request, const Dest& result = Dest(), const Dest& error = Dest());

  HeaderMap DefaultHeader;

 private:
  std::unique_ptr<support::HttpClient> http_;
};

// A client with the default bounds and no default headers.
Client NewClient();

}  // namespace hostkit::rest
