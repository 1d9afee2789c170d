#include "hostkit/configuration/core_config/cf_config_data.h"

namespace hostkit::core_config {

CFConfigData NewCFConfigData() {
  CFConfigData d;
  d.UAAOAuthClient = "cf";
  return d;
}

support::Result<std::string> CFConfigData::Marshal() {
  ConfigVersion = kCFConfigVersion;
  return configuration::MarshalRecord(*this);
}

namespace {

// The members of a file's object that name the configuration version.
support::json::Value VersionMembers(const support::json::Value& file) {
  support::json::Value version = support::json::Value::object();
  if (file.is_object())
    for (auto it = file.begin(); it != file.end(); ++it)
      if (support::json::KeyMatches(it.key(), "ConfigVersion")) version[it.key()] = it.value();
  return version;
}

}  // namespace

support::Error CFConfigData::Unmarshal(std::string_view bytes) {
  auto parsed = configuration::ParseFile(bytes);
  if (!parsed) return parsed.error();
  support::Error err = support::json::DecodeValue(*parsed, *this);
  if (ConfigVersion != kCFConfigVersion) {
    // A file of another version is not read, and what it holds is no concern of this kit's; a
    // version of the wrong type is named, since the file is not read for it.
    *this = CFConfigData{};
    if (!err) return {};
    CFConfigData version;
    support::json::Value members = VersionMembers(*parsed);
    if (support::Error wrong = support::json::DecodeValue(members, version))
      return configuration::Mistyped<CFConfigData>(bytes, members, wrong);
    return {};
  }
  // As for the host file: the key map holds every key as the file does.
  if (err) err = configuration::Mistyped<CFConfigData>(bytes, *parsed, err);
  raw.Reset(std::move(*parsed));
  return err;
}

}  // namespace hostkit::core_config
