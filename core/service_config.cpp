/*
 * Finds a service's properties in the first of three sources that yields any: a credentials file,
 * the process environment, then the VCAP_SERVICES JSON. File lines and environment entries go
 * through the same parser, which keeps "NAME=value" pairs whose name starts with the service's
 * prefix and strips that prefix. The VCAP binding's credentials are mapped to the same uppercase
 * names. BaseService::ConfigureService then applies the URL, SSL, gzip and retry settings from
 * whichever source matched.
 */
#include "core/service_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "core/base_service.h"
#include "core/validation.h"
#include "support/json.h"
#include "support/strings.h"

// The POSIX array of "NAME=value" strings that holds the process environment.
extern char** environ;

namespace core {

namespace {

constexpr char kCredentialsFileName[] = "korvo-credentials.env";
constexpr size_t kMaxLine = 64 * 1024;  // a longer line ends the reading

bool Exists(const std::string& path) {
  struct stat st;
  // Any successful stat counts, whatever the kind of file.
  return ::stat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, const char* name) {
  // An empty directory (getcwd failed, or there is no home) leaves the bare name, which is
  // relative to the current directory.
  return dir.empty() ? std::string(name) : dir + "/" + name;
}

std::string WorkingDir() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::optional<std::string> CredentialFilePath() {
  // The named file is used only if it exists; otherwise the search goes on to the working and home
  // directories.
  if (const char* named = std::getenv("KORVO_CREDENTIALS_FILE"); named && Exists(named))
    return named;
  if (std::string p = Join(WorkingDir(), kCredentialsFileName); Exists(p)) return p;
  if (std::string p = Join(UserHomeDir(), kCredentialsFileName); Exists(p)) return p;
  return std::nullopt;
}

// Lines up to the first that does not fit in kMaxLine; a CR before the LF is dropped.
std::vector<std::string> ReadLines(std::ifstream& in) {
  std::vector<std::string> lines;
  std::string line;
  char c;
  // any is true while an unterminated line holds characters. A last line without a newline is
  // therefore kept, but a trailing newline adds no empty line.
  bool any = false;
  while (in.get(c)) {
    any = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
      any = false;
      continue;
    }
    // Reading stops at the 65537th character of a line: that line and everything after it are
    // dropped, while earlier lines are kept. A CR counts toward the limit.
    if (line.size() >= kMaxLine) return lines;
    line += c;
  }
  if (any) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<ServiceProperties> FromCredentialFile(std::string_view serviceName) {
  auto path = CredentialFilePath();
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  // A file that holds no matching lines gives nothing, and the environment is tried next.
  return parsePropertyStrings(serviceName, ReadLines(in));
}

std::optional<ServiceProperties> FromEnvironment(std::string_view serviceName) {
  std::vector<std::string> lines;
  for (char** e = environ; e && *e; ++e) lines.emplace_back(*e);
  return parsePropertyStrings(serviceName, lines);
}

std::optional<ServiceProperties> FromVCAP(std::string_view serviceName) {
  auto creds = loadFromVCAPServices(serviceName);
  if (!creds) return std::nullopt;
  ServiceProperties props;
  if (!creds->url.empty()) props["URL"] = creds->url;
  if (!creds->username.empty()) props["USERNAME"] = creds->username;
  if (!creds->password.empty()) props["PASSWORD"] = creds->password;
  if (!creds->apikey.empty()) props["APIKEY"] = creds->apikey;
  if (props.empty()) return std::nullopt;
  // An API key means iam; a username or password without one means basic; a URL alone falls back
  // to iam.
  props["AUTH_TYPE"] = props.count("APIKEY")                                  ? "iam"
                       : (props.count("USERNAME") || props.count("PASSWORD")) ? "basic"
                                                                              : "iam";
  return props;
}

std::string Member(const support::json::Value& obj, const char* key) {
  auto it = obj.find(key);
  // A missing or non-string member reads as empty.
  return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<VcapCredentials> CredentialsOf(const support::json::Value& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto it = entry.find("credentials");
  if (it == entry.end() || !it->is_object()) return std::nullopt;
  return VcapCredentials{Member(*it, "url"), Member(*it, "username"), Member(*it, "password"),
                         Member(*it, "apikey")};
}

// "yes" and "no" as the platform's boolean parser reads them; anything else is nothing.
std::optional<bool> Switch(const ServiceProperties& props, const char* name) {
  auto it = props.find(name);
  // An empty value counts as unset.
  if (it == props.end() || it->second.empty()) return std::nullopt;
  return support::ParseBool(it->second);
}

int Int32(const ServiceProperties& props, const char* name) {
  auto it = props.find(name);
  if (it == props.end()) return 0;
  auto v = support::ParseInt(it->second, 10, 32);
  // A missing or unparsable value gives 0.
  return v ? static_cast<int>(*v) : 0;
}

}  // namespace

std::optional<ServiceProperties> parsePropertyStrings(std::string_view serviceName,
                                                      const std::vector<std::string>& lines) {
  if (lines.empty()) return std::nullopt;
  // "my-service" gives the prefix "MY_SERVICE_"; names in the lines are matched case-sensitively.
  std::string prefix = support::ToUpper(serviceName);
  for (char& c : prefix)
    if (c == '-') c = '_';
  prefix += '_';
  ServiceProperties props;
  for (const auto& raw : lines) {
    const std::string line = support::TrimSpace(raw);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string_view name = std::string_view(line).substr(0, eq);
    // The name must be longer than the prefix, so "MY_SERVICE_=x" is skipped. "MY_SERVICE_APIKEY=
    // k " stores APIKEY as "k", and a later line for the same name overwrites an earlier one.
    if (name.size() > prefix.size() && name.starts_with(prefix))
      props[std::string(name.substr(prefix.size()))] = support::TrimSpace(line.substr(eq + 1));
  }
  if (props.empty()) return std::nullopt;
  return props;
}

std::optional<VcapCredentials> loadFromVCAPServices(std::string_view serviceName) {
  const char* text = std::getenv("VCAP_SERVICES");
  if (!text || !*text) return std::nullopt;
  auto parsed = support::json::Parse(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  for (const auto& [kind, list] : parsed->items()) {
    if (!list.is_array()) continue;
    for (const auto& entry : list)
      if (entry.is_object() && Member(entry, "name") == serviceName) return CredentialsOf(entry);
  }
  // Only when no binding has that name is the list under a key equal to the service name tried,
  // and its first entry is taken.
  auto kind = parsed->find(std::string(serviceName));
  if (kind != parsed->end() && kind->is_array() && !kind->empty())
    return CredentialsOf(kind->front());
  return std::nullopt;
}

support::Result<std::optional<ServiceProperties>> getServiceProperties(
    std::string_view serviceName) {
  if (serviceName.empty()) return support::Fail("serviceName was not specified");
  // When the file yields anything, it wins over the environment and the bindings.
  if (auto p = FromCredentialFile(serviceName)) return p;
  if (auto p = FromEnvironment(serviceName)) return p;
  return FromVCAP(serviceName);
}

support::Error BaseService::ConfigureService(const std::string& serviceName) {
  auto found = getServiceProperties(serviceName);
  if (!found) return found.error();
  // Finding no properties anywhere leaves the service unchanged and is not an error.
  if (!*found) return {};
  const ServiceProperties& props = **found;
  if (auto url = props.find("URL"); url != props.end() && !url->second.empty())
    if (auto err = SetServiceURL(url->second)) return err;
  // Only a true value acts; false does not turn verification back on.
  if (Switch(props, "DISABLE_SSL") == true) DisableSSLVerification();
  if (auto gzip = Switch(props, "ENABLE_GZIP")) SetEnableGzipCompression(*gzip);
  if (Switch(props, "ENABLE_RETRIES") == true)
    EnableRetries(Int32(props, "MAX_RETRIES"),
                  std::chrono::seconds(Int32(props, "RETRY_INTERVAL")));
  return {};
}

}  // namespace core
