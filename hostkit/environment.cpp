/*
 * Reads and writes environment variables and the account home directory. RealEnvironment goes to
 * the C library for the running process, behind the single instance ProcessEnvironment returns,
 * while MapEnvironment answers the same calls from a table. Both report refused names through
 * SetenvError.
 */
#include "hostkit/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace hostkit {
namespace {

support::Error SetenvError(std::string_view name, int err) {
  std::string text = "setenv ";
  text.append(name).append(": ").append(std::strerror(err));
  return support::Error::New(std::move(text));
}

class RealEnvironment : public Environment {
 public:
  std::string Get(std::string_view name) const override {
    const char* v = std::getenv(std::string(name).c_str());
    return v ? std::string(v) : std::string();
  }

  support::Error Set(std::string_view name, std::string_view value) override {
    // setenv takes C strings, so a NUL would cut the name or value short without notice. Such
    // input is refused before the call, as are names setenv cannot hold (empty, or holding '=').
    if (name.empty() || name.find('=') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos)
      return SetenvError(name, EINVAL);
    if (setenv(std::string(name).c_str(), std::string(value).c_str(), 1) != 0)
      return SetenvError(name, errno);
    return {};
  }

  std::string AccountHomeDir() const override {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r reports ERANGE when buf is too small. The buffer then doubles, starting from
    // 16384 when sysconf gives no size, and stops growing once it reaches 1 MiB (1u << 20).
    while (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == ERANGE &&
           buf.size() < (1u << 20))
      buf.resize(buf.size() * 2);
    return found && found->pw_dir ? std::string(found->pw_dir) : std::string();
  }
};

}  // namespace

Environment& ProcessEnvironment() {
  static RealEnvironment env;
  return env;
}

std::string MapEnvironment::Get(std::string_view name) const {
  auto it = vars_.find(name);
  return it == vars_.end() ? std::string() : it->second;
}

support::Error MapEnvironment::Set(std::string_view name, std::string_view value) {
  if (name.empty() || name.find('=') != std::string_view::npos) return SetenvError(name, EINVAL);
  vars_.insert_or_assign(std::string(name), std::string(value));
  return {};
}

}  // namespace hostkit
