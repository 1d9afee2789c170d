// Retry classification: whether a failed attempt may succeed when sent again, whether the
// service asked the client to slow down, and whether the credentials have expired.
#pragma once

#include "support/error.h"

namespace objectstorage {

class Request;

bool IsErrorThrottle(const support::Error& err);
bool IsErrorExpiredCreds(const support::Error& err);
// The request-level tests also read the HTTP status and the request's extra code lists.
bool IsErrorRetryable(const Request& r);
bool IsErrorThrottle(const Request& r);
bool IsErrorExpired(const Request& r);

// "ResponseTimeout": a read of a response body reached its time limit.
const support::Error& ErrResponseTimeout();

}  // namespace objectstorage
