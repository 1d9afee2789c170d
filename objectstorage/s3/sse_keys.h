// Customer-provided encryption keys: refused on plain HTTP, and sent with their MD5 header
// (a key that arrives as a header is base64-encoded first).
#pragma once

#include <string>
#include <string_view>

#include "objectstorage/http.h"
#include "support/error.h"

namespace objectstorage {
class Request;
}

namespace objectstorage::s3 {

// Offered by the input records of operations that take a customer key.
class sseCustomerKeyGetter {
 public:
  virtual ~sseCustomerKeyGetter() = default;
  virtual std::string getSSECustomerKey() const = 0;
};
class copySourceSSECustomerKeyGetter {
 public:
  virtual ~copySourceSSECustomerKeyGetter() = default;
  virtual std::string getCopySourceSSECustomerKey() const = 0;
};

// "ConfigError": "cannot send SSE keys over HTTP.", made on first use.
const support::Error& errSSERequiresSSL();

// Validate: a key from the input record or its header fails on any scheme but "https".
void validateSSERequiresSSL(Request& r);
// Build: the key headers and their MD5 headers.
void computeSSEKeyMD5(Request& r);
void computeCopySourceSSEKeyMD5(Request& r);
void computeKeyMD5(std::string_view keyHeader, std::string_view keyMD5Header, std::string key,
                   HttpRequest& r);

}  // namespace objectstorage::s3
