/*
 * Routes signing by provider type. A requestSignerRouter holds a copy of the provider-type table.
 * For each request it skips the shared anonymous credentials, fetches the credential value, and
 * then either calls the handler registered under ProviderType or sets a SignerRouterMissingHandler
 * error. The table is a mutable static, and each router made by defaultRequestSignerRouter copies
 * it at that moment. SignRequestHandler makes one router on its first call and keeps it.
 */
#include "objectstorage/signer/router.h"

#include <memory>
#include <vector>

#include "objectstorage/coded_error.h"
#include "objectstorage/credentials.h"
#include "objectstorage/request.h"
#include "objectstorage/signer/bearer_signer.h"
#include "objectstorage/signer/credential_fetch.h"
#include "objectstorage/signer/v4_signer.h"

namespace objectstorage::signer {

namespace {

class requestSignerRouter {
 public:
  explicit requestSignerRouter(std::unordered_map<std::string, NamedHandler> signers)
      : signers_(std::move(signers)) {}

  void delegateRequestToSigner(Request& r) const {
    auto debug = [&r](std::vector<std::string> items) {
      if (r.Config.LogLevel.Matches(LogDebug) && r.Config.Logger) r.Config.Logger->Log(items);
    };
    // The shared object itself, not merely empty keys: such requests go unsigned.
    if (r.Config.Credentials == AnonymousCredentials()) {
      debug({"<DEBUG>", "SignerRouter", "AnonymousCredentials"});
      return;
    }
    // The router fetches the credentials only to read ProviderType; the bearer signer fetches them
    // again itself.
    auto [value, err] = FetchCredentials(r.Config.Credentials, Context::Background());
    if (err) {
      debug({"<DEBUG>", "SignerRouter", "CREDENTIAL GET ERROR", err.Text()});
      r.Error = err;
      r.SignedHeaderVals.clear();
      return;
    }
    debug({"<DEBUG>", "SignerRouter", "Provider Type", value.ProviderType});
    // The lookup is exact and case-sensitive, so "OAuth" or "V4" finds no handler.
    auto it = signers_.find(value.ProviderType);
    if (it != signers_.end()) {
      debug({"<DEBUG>", "SignerRouter", "Delegating to", it->second.Name});
      it->second.Fn(r);
      return;
    }
    // For example, type "nope" gives "SignerRouterMissingHandler: No Handler Found for Type nope";
    // as with a retrieval failure, the signing record is then cleared.
    auto missing =
        CodedError("SignerRouterMissingHandler", "No Handler Found for Type " + value.ProviderType);
    debug({"<DEBUG>", "SignerRouter", "No Handler Found", missing.Text()});
    r.Error = missing;
    r.SignedHeaderVals.clear();
  }

 private:
  std::unordered_map<std::string, NamedHandler> signers_;
};

}  // namespace

std::unordered_map<std::string, NamedHandler>& DefaultSignerHandlerForProviderType() {
  static std::unordered_map<std::string, NamedHandler> table = {
      {"", v4::SignRequestHandler()},
      {"v4", v4::SignRequestHandler()},
      {"oauth", korvoiam::SignRequestHandler()},
  };
  return table;
}

NamedHandler defaultRequestSignerRouter() {
  // The router is held by shared_ptr, so copies of the returned NamedHandler share one router and
  // its table copy, which is taken here.
  auto router = std::make_shared<const requestSignerRouter>(DefaultSignerHandlerForProviderType());
  return {"signer.requestsignerrouter",
          [router](Request& r) { router->delegateRequestToSigner(r); }};
}

const NamedHandler& SignRequestHandler() {
  // A function-local static, so the router is built once, with initialisation made thread-safe by
  // the language.
  static const NamedHandler handler = defaultRequestSignerRouter();
  return handler;
}

}  // namespace objectstorage::signer
