#include "hostkit/common/rest/errors.h"

#include "support/fmt.h"

namespace hostkit::rest {

std::string ErrorResponse::Text() const {
  return support::Sprintf("Error response from server. Status code: %v; message: %v", StatusCode,
                          Message);
}

const support::Error ErrEmptyResponseBody = support::Error::Make<EmptyResponseBodyError>();

}  // namespace hostkit::rest
