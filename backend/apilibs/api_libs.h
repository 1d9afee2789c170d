// Start-up of the service API's support library, its code-library package, the key-management
// adapter's authentication cache and the policy library: patterns, templates, tables, caches.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include <re2/re2.h>

#include "backend/apilibs/resource_docs.h"
#include "backend/platform/expiring_cache.h"
#include "support/text_template.h"

namespace backend::apilibs {

// Patterns over Terraform and Ansible log text: compiled at start-up, applied by nothing here.
inline constexpr char kClusterDetailsRegex[] = "[a-z]([A-Z])";
inline constexpr char kRelogTfAnsible[] =
    R"((?m)^(\s*\d{4}\/\d{2}\/\d{2}\s\d{2}\:\d{2}\:\d{2}\s(?:Terraform (?:init|plan|apply|destroy|get|show|refresh) \| ){0,1}(?:null_resource\..*?\(ansible\)\: )).*)";
inline constexpr char kRelogTfCmd1[] =
    R"((?m)^(\s*\d{4}\/\d{2}\/\d{2}\s\d{2}\:\d{2}\:\d{2}\s\033\[1m-----\s+)(Terraform)(\s+(?:INIT|PLAN|APPLY|DESTROY|GET|SHOW|Refresh|REFRESH)\s+-----\033\[21m\033\[0m)$)";
inline constexpr char kRelogTfCmd2[] =
    R"((?m)\n(\s*\d{4}\/\d{2}\/\d{2}\s\d{2}\:\d{2}\:\d{2})\sStarting command\: terraform (?:init|plan|apply|destroy|get|show|refresh).*)";
inline constexpr char kRelogTfPrefix[] =
    R"((?m)^(\s*\d{4}\/\d{2}\/\d{2}\s\d{2}\:\d{2}\:\d{2}\s)(Terraform (?:init|plan|apply|destroy|get|show|refresh) \| )(.*))";
inline constexpr char kRelogTfNullResource[] =
    R"((?m)^(\s*\d{4}\/\d{2}\/\d{2}\s\d{2}\:\d{2}\:\d{2}\s(?:Terraform (?:init|plan|apply|destroy|get|show|refresh) \| ){0,1})(null_resource\..*?\: )(.*))";

// A stored template, parsed the first time it is used.
class LazyTemplate {
 public:
  explicit LazyTemplate(const char* text) : text_(text) {}
  const support::TextTemplate& operator*() const;

 private:
  const char* text_;
  mutable std::once_flag once_;
  mutable support::TextTemplate parsed_;
};

// The patterns and templates are compiled on first use: every run of the program makes this
// record, and no command path matches a log line or renders a document.
struct ApiLib {
  ApiLib();
  LazyRE2 clusterDetailsRegex = {kClusterDetailsRegex, RE2::Quiet};
  LazyRE2 relogTfAnsible = {kRelogTfAnsible, RE2::Quiet};
  LazyRE2 relogTfCmd1 = {kRelogTfCmd1, RE2::Quiet};
  LazyRE2 relogTfCmd2 = {kRelogTfCmd2, RE2::Quiet};
  LazyRE2 relogTfPrefix = {kRelogTfPrefix, RE2::Quiet};
  LazyRE2 relogTfNullResource = {kRelogTfNullResource, RE2::Quiet};
  LazyTemplate tfTemplate{kTfTemplate},
      scriptTemplate{kScriptTemplate};  // both named "resource-docs"
  platform::ExpiringCache jwksCache;    // 1 hour, swept every 30 seconds
  std::string TestDummyBuildDate;       // the start time, RFC 3339 local
};

struct gitMap {
  std::string apiURL, apiToken, templateRepository;
};
using GitHostnameConfig = std::map<std::string, gitMap>;

// Each built once, at the first call.
const ApiLib& InitApiLib();
const GitHostnameConfig& InitCodeLibrary();
platform::ExpiringCache& InitAuthenticationCache();  // 55 minutes, swept every 55 minutes

// Every package of these libraries, in order; later calls do nothing.
void Init();

}  // namespace backend::apilibs
