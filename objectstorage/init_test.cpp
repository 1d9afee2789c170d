/*
 * Checks, after Init, that each value the client makes on first use is right when first asked for:
 * the error texts for credentials, configuration and the response timeout, the anonymous
 * credentials, and the names of three handlers.
 */
#include "objectstorage/init.h"

#include <gtest/gtest.h>

#include "objectstorage/config.h"
#include "objectstorage/core_handlers.h"
#include "objectstorage/credentials.h"
#include "objectstorage/debug_logging.h"
#include "objectstorage/retry.h"

namespace objectstorage {
namespace {

// Start-up makes nothing; what it leaves to first use must be right when it is first read.
TEST(InitTest, EveryStartUpValueIsRight) {
  Init();
  // Each error's Text is its code, a colon and a space, and then its message.
  EXPECT_EQ(ErrNoValidProvidersFoundInChain().Text(),
            "NoCredentialProviders: no valid providers in chain. Deprecated.\n\tFor verbose "
            "messaging see "
            "aws.Config.CredentialsChainVerboseErrors");
  EXPECT_EQ(ErrAccessKeyIDNotFound().Text(),
            "EnvAccessKeyNotFound: AWS_ACCESS_KEY_ID or AWS_ACCESS_KEY not found in environment");
  EXPECT_EQ(ErrSecretAccessKeyNotFound().Text(),
            "EnvSecretNotFound: AWS_SECRET_ACCESS_KEY or AWS_SECRET_KEY not found in environment");
  EXPECT_EQ(ErrSharedCredentialsHomeNotFound().Text(),
            "UserHomeNotFound: user home directory not found.");
  EXPECT_EQ(ErrStaticCredentialsEmpty().Text(), "EmptyStaticCreds: static credentials are empty");
  // The anonymous credentials must be non-null before their expiry is read, and they report
  // themselves as expired.
  ASSERT_TRUE(AnonymousCredentials());
  EXPECT_TRUE(AnonymousCredentials()->IsExpired());
  EXPECT_EQ(ErrMissingRegion().Text(), "MissingRegion: could not find region configuration");
  EXPECT_EQ(ErrMissingEndpoint().Text(),
            "MissingEndpoint: 'Endpoint' configuration is required for this service");
  EXPECT_EQ(ErrResponseTimeout().Text(),
            "ResponseTimeout: read on body has reached the timeout limit");
  EXPECT_EQ(SDKVersionUserAgentHandler().Name, "core.SDKVersionUserAgentHandler");
  EXPECT_EQ(LogHTTPRequestHandler().Name, "awssdk.client.LogRequest");
  EXPECT_EQ(LogHTTPResponseHandler().Name, "awssdk.client.LogResponse");
}

}  // namespace
}  // namespace objectstorage
