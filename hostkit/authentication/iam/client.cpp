/*
 * Implements the identity client over a shared rest::Client. Each call builds a request, passes it
 * through send, and decodes the JSON answer into a local struct. The token and phone-factor calls
 * are form POSTs that carry the Basic header; send checks their address with
 * CheckCredentialAddress first, while the endpoint-record GET skips that check. Every failure from
 * the REST layer goes through MapError, which turns the service's coded error answers into the
 * kit's typed errors.
 */
#include "hostkit/authentication/iam/client.h"

#include <algorithm>
#include <map>
#include <utility>

#include "hostkit/authentication/credentials.h"
#include "hostkit/authentication/errors.h"

namespace hostkit::authentication::iam {

namespace {

// Used only to name the endpoint in refusal texts; the address itself never appears in them.
constexpr std::string_view kWhat = "identity endpoint";

class client : public Interface {
 public:
  client(Config config, std::shared_ptr<rest::Client> rest)
      : config_(std::move(config)), rest_(std::move(rest)) {}

  support::Result<Endpoint> GetEndpoint() override {
    Endpoint endpoint;
    // A plain GET not built by formRequest: it carries no Authorization header, so its address is
    // not checked.
    if (support::Error err = send(
            rest::GetRequest(config_.IAMEndpoint + "/identity/.well-known/openid-configuration"),
            rest::Dest::Json(&endpoint), /*credentials=*/false))
      return support::Fail(err);
    return endpoint;
  }

  support::Result<Token> GetToken(const TokenRequest& request) override {
    std::map<std::string, std::string> form;
    // SetValue writes grant_type, the joined response_type and every parameter of the request.
    request.SetValue(form);
    const auto& types = request.ResponseTypes();
    // The UAA client pair is added only when the UAA type is among those asked for. For example,
    // {cloud_iam, uaa} posts response_type=cloud_iam%2Cuaa together with uaa_client_id and an
    // empty uaa_client_secret.
    if (std::find(types.begin(), types.end(), ResponseTypeUAA) != types.end()) {
      form["uaa_client_id"] = config_.UAAClientID;
      form["uaa_client_secret"] = config_.UAAClientSecret;
    }
    // SetValue wrote an empty response_type when no types are set; this replaces it with the IAM
    // default, so a plain refresh posts response_type=cloud_iam.
    if (types.empty()) form["response_type"] = ResponseTypeIAM.value;

    Token token;
    if (support::Error err = send(formRequest(config_.tokenEndpoint(), form),
                                  rest::Dest::Json(&token), /*credentials=*/true))
      return support::Fail(err);
    return token;
  }

  support::Result<std::string> InitiateJXOPhoneFactor(const TokenRequest& request) override {
    std::map<std::string, std::string> form;
    // Unlike GetToken, this call fills in no default response type, so an empty list is posted as
    // an empty response_type field.
    request.SetValue(form);
    struct Answer {
      std::string AuthenticationToken;
      static constexpr auto JsonFields() {
        return support::json::Fields(
            "Answer", support::json::Field("authenticationToken", &Answer::AuthenticationToken));
      }
    } answer;
    if (support::Error err =
            send(formRequest(config_.IAMEndpoint + "/identity/initiate_jxo_2fa", form),
                 rest::Dest::Json(&answer), /*credentials=*/true))
      return support::Fail(err);
    return answer.AuthenticationToken;
  }

 private:
  rest::Request formRequest(const std::string& url,
                            const std::map<std::string, std::string>& form) const {
    rest::Request r = rest::PostRequest(url);
    r.Set("Authorization", BasicAuthorization(config_.ClientID, config_.ClientSecret));
    // std::map iterates by name, so the body's fields come out in alphabetical order, which the
    // tests rely on.
    for (const auto& [name, value] : form) r.Field(name, value);
    return r;
  }

  // Sends with no error destination, so every failed answer comes back as an ErrorResponse.
  // Credentials and tokens go only where CheckCredentialAddress allows.
  support::Error send(const rest::Request& request, const rest::Dest& result, bool credentials) {
    // The check runs before Do, so a refused address causes no network request at all.
    if (credentials)
      if (support::Error err = CheckCredentialAddress(request.raw_url(), kWhat)) return err;
    // MapError returns any error that is not an ErrorResponse unchanged.
    return MapError(rest_->Do(request, result).error);
  }

  Config config_;
  std::shared_ptr<rest::Client> rest_;
};

}  // namespace

support::Error MapError(const support::Error& err) {
  const auto* answer = err.As<rest::ErrorResponse>();
  if (!answer) return err;
  APIError api;
  // Decode reports failure as a true Error. A body that is not such JSON (e.g. "oops"), or an
  // errorCode that is not a string (e.g. 7), keeps the REST layer's own error. So does an answer
  // without an errorCode.
  if (support::json::Decode(answer->Message, api) || api.ErrorCode.empty()) return err;
  // For this code the requirement's code and message are used, not the top-level ones.
  if (api.ErrorCode == "PQNIM0400E")
    return support::Error::Make<ExternalAuthenticationError>(api.Requirements.ErrorCode,
                                                             api.Requirements.ErrorMessage);
  // Message() prefers errorDetails over errorMessage when the details are not empty.
  if (api.ErrorCode == "PQNIM0407E") return NewInvalidTokenError(api.Message());
  return NewServerError(answer->StatusCode, api.ErrorCode, api.Message());
}

std::unique_ptr<Interface> NewClient(Config config, std::shared_ptr<rest::Client> client) {
  // A null client is replaced by a fresh default rest::Client.
  if (!client) client = std::make_shared<rest::Client>();
  return std::make_unique<iam::client>(std::move(config), std::move(client));
}

}  // namespace hostkit::authentication::iam
