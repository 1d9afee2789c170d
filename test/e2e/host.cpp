#include "test/e2e/host.h"

#include <chrono>

#include "support/strings.h"

namespace e2e {

std::string Jwt(int64_t exp) {
  const std::string header = R"({"alg":"HS256","typ":"JWT"})";
  const std::string claims = R"({"iam_id":"user-e2e","exp":)" + std::to_string(exp) + "}";
  return support::Base64Encode(header, true, false) + "." +
         support::Base64Encode(claims, true, false) + ".c2lnbmF0dXJl";
}

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

support::json::Value LoggedInConfig(int64_t seconds_left, const std::string& locale) {
  support::json::Value c = support::json::Value::object();
  c["APIEndpoint"] = "https://cloud.korvo.example";
  c["Region"] = "us-south";
  c["IAMEndpoint"] = "https://iam.cloud.korvo.example";
  c["IAMToken"] = "Bearer " + Jwt(Now() + seconds_left);
  c["IAMRefreshToken"] = "refresh-1";
  c["Locale"] = locale;
  c["SDKVersion"] = "0.3.0";
  return c;
}

const char kVersionAnswer[] =
    R"({"commitsha":"9f2c1e7","builddate":"2024-05-02T10:11:12Z","buildno":"1207",)"
    R"("terraform_version":"1.5.7","terraform_provider_version":"1.63.0","helm_version":"3.14.0",)"
    R"("helm_provider_version":"2.12.1","supported_template_types":[)"
    R"({"template_name":"terraform_v1.5","ansible":"v2.15.9","korvo_cloud_provider":"1.63.0","note":"<&>"}]})";

void ServeLogs(testing_support::RecordingServer& service, const std::string& log) {
  service.Answer("GET", "/v1/workspaces/ws-1", 200,
                 R"({"id":"ws-1","template_data":[{"id":"tpl-1"}]})");
  service.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store", 200, log, "text/plain");
  service.Answer("GET", "/v1/workspaces/ws-1/runtime_data/tpl-1/log_store/actions/act-1", 200, log,
                 "text/plain");
  service.Answer("GET", "/v2/jobs/job-1/logs", 200, log, "text/plain");
}

}  // namespace e2e
