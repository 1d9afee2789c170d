/*
 * Signs a request with the token held by its credentials. It fetches the credential value and
 * fails the request when the token type or the access token is empty, checking the type first.
 * When the request has no usable instance header, it adds the service-instance header from the
 * credentials. It then sets Authorization to the type and the token joined by one space. Every
 * failure goes through Fail, which leaves the request's headers as they were.
 */
#include "objectstorage/signer/bearer_signer.h"

#include <string>
#include <vector>

#include "objectstorage/coded_error.h"
#include "objectstorage/signer/credential_fetch.h"

namespace objectstorage::korvoiam {

namespace {

constexpr const char* kHandlerName = "korvoiam.SignRequestHandler";
constexpr const char* kServiceInstanceHeader = "korvo-service-instance-id";

// Logs only when the configured level matches LogDebug and a logger is present, so a request
// without a logger writes nothing at any level.
void Debug(const Request& r, std::vector<std::string> items) {
  if (r.Config.LogLevel.Matches(LogDebug) && r.Config.Logger) r.Config.Logger->Log(items);
}

// A failed request carries its error and an empty signing record; the HTTP headers are not touched
// here.
void Fail(Request& r, const support::Error& err) {
  r.Error = err;
  r.SignedHeaderVals.clear();
}

}  // namespace

const support::Error& errTokenTypeNotSet() {
  static const support::Error err = CodedError(kHandlerName, "Token Type Not Set");
  return err;
}

const support::Error& errAccessTokenNotSet() {
  static const support::Error err = CodedError(kHandlerName, "Access Token Not Set");
  return err;
}

const support::Error& errServiceInstanceIDNotSet() {
  static const support::Error err = CodedError(kHandlerName, "Service Instance Id Not Set");
  return err;
}

void Sign(Request& r) {
  // A null credentials object comes back from FetchCredentials as a MissingCredentials error
  // instead of a crash.
  auto [value, err] = FetchCredentials(r.Config.Credentials, Context::Background());
  if (err) {
    Debug(r, {"<DEBUG>", kHandlerName, "CREDENTIAL GET ERROR", err.Text()});
    Fail(r, err);
    return;
  }
  // The token type is tested first: a token with neither field fails on its type.
  for (const auto* missing :
       {value.Token.TokenType.empty() ? &errTokenTypeNotSet() : nullptr,
        value.Token.AccessToken.empty() ? &errAccessTokenNotSet() : nullptr}) {
    if (!missing) continue;
    Debug(r, {"<DEBUG>", missing->Text()});
    Fail(r, *missing);
    return;
  }

  Header& h = r.HTTPRequest->Header;
  // An empty existing value counts as absent, so an instance header of "" is replaced while "mine"
  // is kept; an empty ServiceInstanceID adds nothing and is not an error.
  if (GetHeader(h, kServiceInstanceHeader).empty() && !value.ServiceInstanceID.empty()) {
    Debug(r, {"<DEBUG>", "Setting the 'korvo-service-instance-id' from the Credentials"});
    SetHeader(h, kServiceInstanceHeader, value.ServiceInstanceID);
  }
  // Replaces every earlier value, so {"old", "older"} becomes the single value "Bearer t".
  SetHeader(h, "Authorization", value.Token.TokenType + " " + value.Token.AccessToken);
  // The header's value stays out of the log.
  Debug(r, {"<DEBUG>", kHandlerName, "Set Header Authorization"});
}

// Built on the first call; the returned reference stays valid for the rest of the program.
const NamedHandler& SignRequestHandler() {
  static const NamedHandler handler{kHandlerName, Sign};
  return handler;
}

}  // namespace objectstorage::korvoiam
