/*
 * Implements the client's three KMS calls: each one builds a new generated service object from the
 * client's server URL and token, fills that call's generated options, and sends the request once.
 * GetKMSInfo and ListInstances fill options from their arguments; EnableKMS first translates a
 * KMSSettingsMap through ReplaceKmsSettingsOptionsFrom. Every outcome then goes through Take,
 * which passes on the generated client's own error and turns a success without a record into
 * NoRecordError. No service object is kept between calls; only the client's URL and token are
 * shared.
 */
#include "vantrel/kms.h"

#include <memory>

#include "core/authenticator.h"
#include "vantrel/client.h"
#include "vantrel/errors.h"
#include "vantrelserviceapiv1/vantrel_service_api_v1.h"

namespace vantrel {

namespace {

// Returns nullopt both for an absent key and for a key mapped to nullopt, so the two cases are
// sent alike and leave the option unset.
std::optional<std::string> Lookup(const KMSSettingsMap& settings, const char* key) {
  auto it = settings.find(key);
  return it == settings.end() ? std::nullopt : it->second;
}

// A new generated service object per call, authenticated with the bare token as a bearer token.
support::Result<std::shared_ptr<vantrelserviceapiv1::VantrelServiceApiV1>> NewService(
    const std::string& url, const std::string& token) {
  vantrelserviceapiv1::VantrelServiceApiV1Options options;
  options.URL = url;
  // The token goes in unchanged. With an empty token the generated constructor fails, and the test
  // expects its "BearerToken property is required" text with no request recorded.
  options.Authenticator = std::make_shared<core::BearerTokenAuthenticator>(token);
  return vantrelserviceapiv1::NewVantrelServiceApiV1(options);
}

// A success without a record (a JSON null, or a body that is not JSON) is a failure: printing
// it would show settings that the service never sent.
template <class Model>
support::Result<Model> Take(vantrelserviceapiv1::Outcome<Model> outcome) {
  // The error is checked first, so an outcome that carries an error never reaches the record
  // check.
  if (outcome.error) return support::Fail(outcome.error);
  if (!outcome.result) return support::Fail(NoRecordError());
  return std::move(*outcome.result);
}

}  // namespace

vantrelserviceapiv1::ReplaceKmsSettingsOptions ReplaceKmsSettingsOptionsFrom(
    const KMSSettingsMap& settings) {
  vantrelserviceapiv1::ReplaceKmsSettingsOptions options;
  // Map keys are not the wire names: "scheme" fills EncryptionScheme and "group" fills
  // ResourceGroup.
  options.Location = Lookup(settings, "location");
  options.EncryptionScheme = Lookup(settings, "scheme");
  options.ResourceGroup = Lookup(settings, "group");
  // The primary record is set even when none of its three keys is given, so an empty map still
  // sends {"primary_crk":{}}.
  vantrelserviceapiv1::KMSSettingsPrimaryCrk primary;
  primary.KmsName = Lookup(settings, "primary_name");
  primary.KeyCrn = Lookup(settings, "primary_crn");
  primary.KmsPrivateEndpoint = Lookup(settings, "primary_endpoint");
  options.PrimaryCrk = std::move(primary);
  auto secondary_crn = Lookup(settings, "secondary_crn");
  auto secondary_endpoint = Lookup(settings, "secondary_endpoint");
  // Both keys need a value. If either is missing, the whole secondary record is dropped,
  // secondary_name included. Empty texts count as given: "" for both keys sends secondary_crk with
  // an empty key_crn and an empty endpoint.
  if (secondary_crn && secondary_endpoint) {
    vantrelserviceapiv1::KMSSettingsSecondaryCrk secondary;
    secondary.KmsName = Lookup(settings, "secondary_name");
    secondary.KeyCrn = std::move(secondary_crn);
    secondary.KmsPrivateEndpoint = std::move(secondary_endpoint);
    options.SecondaryCrk = std::move(secondary);
  }
  return options;
}

support::Result<vantrelserviceapiv1::KMSSettings> Client::GetKMSInfo(const std::string& location) {
  // Building the service can fail before any request is sent; that failure is passed on unchanged,
  // as it is in the other two calls.
  auto service = NewService(serverURL_, token_);
  if (!service) return support::Fail(service.error());
  vantrelserviceapiv1::GetKmsSettingsOptions options;
  options.Location = location;
  return Take((*service)->GetKmsSettings(&options));
}

support::Result<vantrelserviceapiv1::KMSSettings> Client::EnableKMS(
    const KMSSettingsMap& settings) {
  auto service = NewService(serverURL_, token_);
  if (!service) return support::Fail(service.error());
  auto options = ReplaceKmsSettingsOptionsFrom(settings);
  return Take((*service)->ReplaceKmsSettings(&options));
}

support::Result<vantrelserviceapiv1::KMSDiscovery> Client::ListInstances(
    const std::string& location, const std::string& encryptionScheme) {
  auto service = NewService(serverURL_, token_);
  if (!service) return support::Fail(service.error());
  vantrelserviceapiv1::GetDiscoveredKmsInstancesOptions options;
  options.Location = location;
  options.EncryptionScheme = encryptionScheme;
  return Take((*service)->GetDiscoveredKmsInstances(&options));
}

}  // namespace vantrel
