// Signature Version 4 signing ("Authorization" header) and presigning (signature in the URL's
// query) of HTTP requests, and the pipeline handler that signs a client's requests.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "objectstorage/config.h"
#include "objectstorage/credentials.h"
#include "objectstorage/handlers.h"
#include "objectstorage/http.h"
#include "objectstorage/request.h"
#include "support/error.h"

namespace objectstorage::v4 {

inline constexpr std::string_view kAlgorithm = "AWS4-HMAC-SHA256";
inline constexpr std::string_view kUnsignedPayload = "UNSIGNED-PAYLOAD";
inline constexpr std::string_view kEmptyStringSHA256 =
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// The signer's settings; Sign and Presign work on a copy and change nothing in it.
struct Signer {
  std::shared_ptr<objectstorage::Credentials> Credentials;
  LogLevelType Debug = LogOff;  // the signing details are logged when it has LogDebugWithSigning
  std::shared_ptr<objectstorage::Logger> Logger;
  bool DisableHeaderHoisting = false;
  bool DisableURIPathEscaping = false;
  bool DisableRequestBodyOverwrite = false;
  std::function<TimePoint()> currentTimeFn;  // unset: the system clock; used when signing again
  bool UnsignedPayload = false;

  // Signs in the "Authorization" header; returns the signed headers (lower-case names).
  support::Result<Header> Sign(HttpRequest& r, std::shared_ptr<Reader> body,
                               std::string_view service, std::string_view region,
                               TimePoint sign_time) const;
  // Afterwards the request's URL is the presigned URL, valid for `expire_time`.
  support::Result<Header> Presign(HttpRequest& r, std::shared_ptr<Reader> body,
                                  std::string_view service, std::string_view region,
                                  Duration expire_time, TimePoint sign_time) const;
};

using SignerOption = std::function<void(Signer&)>;

Signer NewSigner(std::shared_ptr<objectstorage::Credentials> credentials,
                 const std::vector<SignerOption>& options = {});

// The pipeline handler: signs, or presigns when the request's ExpireTime is positive, with the
// client's signing name and region; the outcome goes into SignedHeaderVals, LastSignedAt or Error.
void SignSDKRequest(Request& r);
void SignSDKRequestWithCurrentTime(Request& r, const std::function<TimePoint()>& now,
                                   const std::vector<SignerOption>& options = {});

// "v4.SignRequestHandler", calling SignSDKRequest.
const NamedHandler& SignRequestHandler();

}  // namespace objectstorage::v4
