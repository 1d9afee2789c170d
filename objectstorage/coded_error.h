// The client's failures as plain error values: a coded error of the shared error model
// (code, message, optional cause) held by support::Error.
#pragma once

#include <string>

#include "objectstorage/endpoints/awserr.h"
#include "support/error.h"

namespace objectstorage {

inline support::Error CodedError(std::string code, std::string message, support::Error cause = {}) {
  return support::Error(awserr::New(std::move(code), std::move(message), std::move(cause)));
}

}  // namespace objectstorage
