// The KMS and shared-dataset commands of the real program against the stand-in service, which
// checks the credentials: the plug-in's own requests carry the bare access token, the KMS
// requests "Bearer " and the token.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "test/e2e/host.h"
#include "test/harness/http_server.h"
#include "test/harness/process.h"
#include "test/standin/service.h"

namespace {

using testing_support::ProcessResult;
using testing_support::VantrelRunner;

// Key CRN passed to enable; the same text appears as key_crn in kEnabled, so the info output
// echoes it unchanged.
const char kCrn[] = "crn:v1:korvo:public:kms:eu-de:a/4d1c7e:77aa88bb:key:1c2d3e4f";
// What the service keeps for eu-de after the enable below: no secondary key for a name alone.
const char kEnabled[] =
    "{\n  \"location\": \"eu-de\",\n  \"encryption_scheme\": \"kyok\",\n  \"resource_group\": "
    "\"Default\",\n"
    "  \"primary_crk\": {\n    \"kms_name\": \"keys\",\n"
    "    \"kms_private_endpoint\": \"https://private.eu-de.kms.example.com\",\n"
    "    \"key_crn\": \"crn:v1:korvo:public:kms:eu-de:a/4d1c7e:77aa88bb:key:1c2d3e4f\"\n  }\n}\n";

// Serves a standin::Service through a real HttpServer on a local port, so the program's requests
// are checked against the configured access token.
class KmsTest : public ::testing::Test {
 protected:
  KmsTest() {
    support::json::Value config = e2e::LoggedInConfig(3600);
    // The config stores IAMToken with a "Bearer " prefix; it is stripped so the service receives
    // the bare token, which it compares against both credential forms.
    const std::string token =
        config["IAMToken"].get<std::string>().substr(std::string("Bearer ").size());
    standin::ServiceOptions options;
    options.token = token;
    service_ = std::make_unique<standin::Service>(std::move(options));
    // Port 0 lets the system pick a free port. The handler reaches service_ through this, and
    // service_ is already set on the line above.
    auto server = standin::HttpServer::Listen(
        0, [this](const standin::Request& r) { return service_->Handle(r); });
    // If listening fails, the test is marked failed but construction continues. The URL then uses
    // port 0, so the runs fail instead of dereferencing a null server.
    EXPECT_TRUE(server) << server.error().Text();
    if (server) server_ = std::move(*server);
    run_.env()["VANTREL_SERVER_URL"] =
        "http://127.0.0.1:" + std::to_string(server_ ? server_->port() : 0);
    run_.WriteConfig(config.dump());
  }

  // Members are destroyed in reverse order of declaration, so server_, whose handler uses
  // service_, goes before service_.
  std::unique_ptr<standin::Service> service_;
  std::unique_ptr<standin::HttpServer> server_;
  VantrelRunner run_;
};

// Same three-way check as in the inventory tests, but without a label.
void Expect(const ProcessResult& r, const std::string& out, const std::string& err, int code) {
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(r.err, err);
  EXPECT_EQ(r.exit_code, code);
}

// us-south already has settings in the service before any enable. The table pads every column,
// leaves trailing spaces, prints a blank row and ends with OK.
TEST_F(KmsTest, InfoShowsTheLocationsSettings) {
  Expect(run_.Run({"kms", "info", "--location", "us-south"}),
         "Type      Encryption Scheme   KMS Name       KMS Private Endpoint                       "
         "Key CRN   \n"
         "primary   byok                vantrel-keys   https://private.us-south.kms.example.com   "
         "crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d:key:0f1e2d3c   \n"
         "          \n"
         "OK\n",
         "", 0);
}

// eu-de has no settings in a fresh fixture, so the service's not-found message follows the fixed
// text. Exit code is 1.
TEST_F(KmsTest, InfoOfAnUnknownLocationShowsTheServicesMessage) {
  Expect(
      run_.Run({"kms", "info", "-l", "eu-de"}), "",
      "FAILED\nCould not get vantrel kms info.\n\nKMS settings for location \"eu-de\" not found\n",
      1);
}

// The secondary name "-sn unused" is given without any other secondary values, and the stored
// settings have no secondary key. The --json output of enable is identical to what info -o json
// shows afterwards.
TEST_F(KmsTest, EnabledSettingsAreWhatInfoShows) {
  Expect(
      run_.Run({"kms", "enable", "-l", "eu-de", "-s", "kyok", "-g", "Default", "-pn", "keys", "-pc",
                kCrn, "-pe", "https://private.eu-de.kms.example.com", "-sn", "unused", "--json"}),
      kEnabled, "", 0);
  Expect(run_.Run({"kms", "info", "-l", "eu-de", "-o", "json"}), kEnabled, "", 0);
}

// The instance list is printed as JSON even though no output flag is passed.
TEST_F(KmsTest, InstancesAreListedAsJson) {
  Expect(run_.Run({"kms", "instances", "ls", "-l", "us-south", "-s", "byok"}),
         "{\n  \"total_count\": 1,\n  \"limit\": 100,\n  \"offset\": 0,\n  \"kms_instances\": [\n  "
         "  {\n"
         "      \"location\": \"us-south\",\n      \"encryption_scheme\": \"byok\",\n"
         "      \"resource_group\": \"Default\",\n"
         "      \"kms_crn\": \"crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d::\",\n"
         "      \"kms_name\": \"vantrel-keys\",\n"
         "      \"kms_private_endpoint\": \"https://private.us-south.kms.example.com\",\n"
         "      \"kms_public_endpoint\": \"https://us-south.kms.example.com\",\n      \"keys\": "
         "[\n        {\n"
         "          \"name\": \"root-key-1\",\n"
         "          \"crn\": \"crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d:key:0f1e2d3c\"\n "
         "       },\n"
         "        {\n          \"name\": \"root-key-2\",\n"
         "          \"crn\": \"crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d:key:4b5a6978\"\n "
         "       }\n"
         "      ]\n    }\n  ]\n}\n",
         "", 0);
}

// Answering "no" echoes the answer and prints ABORT with exit code 0. The pre get that follows
// still finds the dataset.
TEST_F(KmsTest, ADatasetStaysWhenItsDeletionIsDeclined) {
  Expect(run_.Run({"shareddataset", "delete", "--id", "shared-app-02"}, "no\n"),
         "Do you really want to delete the shared data shared-app-02? [y/N]> no\nABORT\n", "", 0);
  Expect(run_.Run({"pre", "get", "--id", "shared-app-02"}),
         "                   \n"
         "Creation Time   Thu Mar 14 10:30:00   \n"
         "Description     Feature switches   \n"
         "ID              shared-app-02   \n"
         "Name            app-flags   \n"
         "Description     Feature switches   \n"
         "                   \n"
         "OK\n",
         "", 0);
}

}  // namespace
