// A plug-in's private settings: a JSON object in "config.json" of the plug-in's directory,
// read once at the first operation and rewritten whole on every change, with typed getters.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/configuration/persistor.h"
#include "support/error.h"
#include "support/json.h"

namespace hostkit::plugin {

// A stored value that a getter cannot convert. The getter returns its default beside it.
class PluginConfigInvalidTypeError : public support::ErrorInfo {
 public:
  PluginConfigInvalidTypeError(std::string key, std::string expected_type,
                               support::json::Value value)
      : Key(std::move(key)), ExpectedType(std::move(expected_type)), Value(std::move(value)) {}
  // "plugin config: invalid type of value for key '<key>', expected type <type>, but got <type>"
  std::string Text() const override;

  std::string Key;
  std::string ExpectedType;
  support::json::Value Value;
};

// A getter's result: the value (or the default when the error is set) and the error.
template <class T>
struct Got {
  T value{};
  support::Error error;
};

// A stored JSON null counts as absent. The first operation reads the file; a file that is
// missing is made holding {}, one that is empty (or blank) reads as no settings and is left as
// it is, one that holds anything but a JSON object (or null) is left as it is and raises
// KeptConfigurationError (start.h), and a file that can be neither read nor replaced raises a
// failure (std::runtime_error with the error's text). Every value is taken as the JSON it is
// (the getters convert it), so no value is of the wrong type for the file.
class PluginConfig {
 public:
  using Value = support::json::Value;
  using ValueMap = std::map<std::string, Value>;

  virtual ~PluginConfig() = default;
  // Both rewrite the file, also when the key was not there; a failed save keeps the change in
  // memory and fails with "Unable to save plugin config: " and the save's error.
  virtual support::Error Erase(const std::string& key) = 0;
  virtual bool Exists(const std::string& key) = 0;
  // Null when absent.
  virtual Value Get(const std::string& key) = 0;
  virtual Got<bool> GetBool(const std::string& key) = 0;
  virtual Got<bool> GetBoolWithDefault(const std::string& key, bool defaultValue) = 0;
  virtual Got<double> GetFloat(const std::string& key) = 0;
  virtual Got<std::vector<double>> GetFloatSlice(const std::string& key) = 0;
  virtual Got<double> GetFloatWithDefault(const std::string& key, double defaultValue) = 0;
  virtual Got<int64_t> GetInt(const std::string& key) = 0;
  virtual Got<std::vector<int64_t>> GetIntSlice(const std::string& key) = 0;
  virtual Got<int64_t> GetIntWithDefault(const std::string& key, int64_t defaultValue) = 0;
  virtual Got<std::string> GetString(const std::string& key) = 0;
  virtual Got<ValueMap> GetStringMap(const std::string& key) = 0;
  virtual Got<std::map<std::string, std::string>> GetStringMapString(const std::string& key) = 0;
  virtual Got<std::vector<std::string>> GetStringSlice(const std::string& key) = 0;
  virtual Got<std::string> GetStringWithDefault(const std::string& key,
                                                std::string defaultValue) = 0;
  virtual Value GetWithDefault(const std::string& key, Value defaultValue) = 0;
  virtual support::Error Set(const std::string& key, Value value) = 0;
  virtual Got<std::vector<Value>> GetSlice(const std::string& key) = 0;
};

// Settings over a file; nothing is read until the first operation.
std::unique_ptr<PluginConfig> NewPluginConfig(std::shared_ptr<configuration::Persistor> persistor);
std::unique_ptr<PluginConfig> NewPluginConfig(const std::string& file_path);

}  // namespace hostkit::plugin
