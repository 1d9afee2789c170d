/*
 * Formats ErrorResponse text through support::EchoedBody, and makes the shared value that Do
 * returns for a blank 2xx body.
 */
#include "hostkit/common/rest/errors.h"

#include "support/fmt.h"
#include "support/http_client.h"

namespace hostkit::rest {

std::string ErrorResponse::Text() const {
  return support::Sprintf("Error response from server. Status code: %v; message: %v", StatusCode,
                          support::EchoedBody(Message));
}

const support::Error ErrEmptyResponseBody = support::Error::Make<EmptyResponseBodyError>();

}  // namespace hostkit::rest
