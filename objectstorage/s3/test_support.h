// Stand-ins shared by the S3 tests: an operation description in one call.
#pragma once

#include <string>

#include "objectstorage/request.h"

namespace objectstorage::testing {

inline Operation Op(std::string name, std::string method = "GET", std::string path = "") {
  Operation o;
  o.Name = std::move(name);
  o.HTTPMethod = std::move(method);
  o.HTTPPath = std::move(path);
  return o;
}

}  // namespace objectstorage::testing
