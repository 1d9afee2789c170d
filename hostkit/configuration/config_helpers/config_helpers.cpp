/*
 * Computes configuration paths from an Environment: a home from the EnvConfigHome setting or else
 * the user's home, then a configuration directory chosen by whether the newer folder exists, then
 * fixed files and folders below it. Joined paths are cleaned as text, with no links resolved.
 */
#include "hostkit/configuration/config_helpers/config_helpers.h"

#include <vector>

#include "hostkit/common/file_helpers/file_helpers.h"
#include "hostkit/env.h"

namespace hostkit::config_helpers {
namespace {

// Lexical clean-up: no empty or "." elements, ".." resolved where it can be, "." for nothing.
std::string CleanPath(std::string_view path) {
  if (path.empty()) return ".";
  const bool rooted = path.front() == '/';
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Looping while start <= size visits the element after the last slash too; "a/b/../c" pushes "a"
  // and "b", pops "b" for "..", then pushes "c", giving "a/c".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      // With nothing to pop, ".." is dropped for a rooted path ("/../x" gives "/x") but kept for a
      // relative one ("../../x").
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!rooted)
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = rooted ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out.append(parts[i]);
  }
  return out.empty() ? "." : out;
}

std::string HomeDir(const Environment& env) {
  std::string home = EnvConfigHome.Get(env);
  return home.empty() ? UserHomeDir(env) : home;
}

}  // namespace

// An empty side is skipped rather than joined, so "" and ".pellmor" give ".pellmor" and not
// "/.pellmor".
std::string JoinPath(std::string_view a, std::string_view b) {
  if (a.empty() && b.empty()) return {};
  if (a.empty()) return CleanPath(b);
  if (b.empty()) return CleanPath(a);
  std::string joined(a);
  joined += '/';
  joined.append(b);
  return CleanPath(joined);
}

std::string UserHomeDir(const Environment& env) {
  std::string home = env.Get("HOMEDRIVE") + env.Get("HOMEPATH");
  if (home.empty()) home = env.Get("USERPROFILE");
  if (home.empty()) home = env.Get("HOME");
  if (home.empty()) home = env.AccountHomeDir();
  return home;
}

// A configured directory is returned as set, not cleaned; otherwise the newer folder wins whenever
// FileExists reports anything there, even a plain file.
std::string ConfigDir(const Environment& env) {
  std::string dir = EnvConfigDir.Get(env);
  if (!dir.empty()) return dir;
  const std::string home = HomeDir(env);
  std::string current = JoinPath(home, ".doduzivevo");
  if (file_helpers::FileExists(current)) return current;
  return JoinPath(home, ".pellmor");
}

std::string ConfigFilePath(const Environment& env) {
  return JoinPath(ConfigDir(env), "config.json");
}
std::string CFHome(const Environment& env) { return ConfigDir(env); }
std::string CFConfigDir(const Environment& env) { return JoinPath(CFHome(env), ".cf"); }
std::string CFConfigFilePath(const Environment& env) {
  return JoinPath(CFConfigDir(env), "config.json");
}
std::string PluginRepoDir(const Environment& env) { return JoinPath(ConfigDir(env), "plugins"); }
std::string PluginDir(std::string_view plugin_name, const Environment& env) {
  return JoinPath(PluginRepoDir(env), plugin_name);
}

}  // namespace hostkit::config_helpers
