/*
 * Keeps a plug-in's settings as a JSON object in memory, loaded from a Persistor at the first
 * operation and saved whole after every change. pd holds the object and turns it into file bytes
 * and back. pluginConfig guards it with a shared_mutex: readers take the shared lock, writers the
 * exclusive one, and each path calls init first, which loads at most once. Typed getters copy the
 * stored value out under the lock and convert it afterwards with the To* functions. When the value
 * does not convert, they return the default together with PluginConfigInvalidTypeError, while a
 * load failure is thrown rather than returned.
 */
#include "hostkit/plugin/plugin_config.h"

#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stdexcept>

#include "hostkit/configuration/raw_map.h"
#include "hostkit/i18n/i18n.h"
#include "hostkit/plugin/start.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace hostkit::plugin {

namespace {

using Value = support::json::Value;

// A negative zero of the file is held as written, so that a save keeps its sign; the
// conversions take it as the number it is: "-0" the integer 0, any other the double -0.0.
const Value& AsNumber(const Value& v) {
  // Static so the returned reference stays valid after the call; fraction keeps its sign bit,
  // which GetFloat hands on as a signed zero.
  static const Value integer = int64_t{0}, fraction = -0.0;
  // Every other value comes back as the same reference, unconverted.
  if (!support::json::IsNegativeZero(v)) return v;
  return support::json::IsIntegerNegativeZero(v) ? integer : fraction;
}

// The short name of a stored value's type, as the invalid-type error prints it.
std::string_view TypeName(const Value& v) {
  // Tested before the switch so that every kind of number, including one held as written such as
  // 1e400 or -0, prints as "number".
  if (support::json::IsNumber(v)) return "number";
  switch (v.type()) {
    case Value::value_t::null:
      return "null";
    case Value::value_t::boolean:
      return "bool";
    case Value::value_t::string:
      return "string";
    case Value::value_t::array:
      return "list";
    case Value::value_t::object:
      return "object";
    default:
      return "value";
  }
}

// ---- conversions of a present value; nullopt when the value does not convert ----

// A number reads as its digits, never in exponent form (see PlainDecimal).
std::optional<std::string> ToText(const Value& stored) {
  const Value& v = AsNumber(stored);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
  if (v.is_null()) return std::string();  // an absent element of a list or an object
  // What is left is a number, list or object. PlainDecimal gives no text for a list or object, or
  // for a number whose digits would not fit, so 1e600 fails while 1e400 reads as a 1 and 400
  // zeros.
  return support::json::PlainDecimal(v);
}

// There is no AsNumber step because numbers never convert, not even 0 or 1; strings go through
// ParseBool, which in the tests takes "T" and "0" but not "yes".
std::optional<bool> ToBool(const Value& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_string()) return support::ParseBool(v.get_ref<const std::string&>());
  return std::nullopt;
}

// A number reads with its fraction dropped; one whose whole part no int64_t holds does not
// convert.
std::optional<int64_t> ToInt(const Value& stored) {
  const Value& v = AsNumber(stored);
  // Truncation is toward zero on the value as written: -2.9 gives -2, and 123456789012345678.9
  // gives 123456789012345678 rather than the nearest double's 123456789012345680.
  if (support::json::IsNumber(v)) return support::json::TruncatedInt64(v);
  // Base 0 lets the text pick its base, so "0x1F" gives 31 and "1_000" gives 1000; "2.9" does not
  // convert.
  if (v.is_string()) return support::ParseInt(v.get_ref<const std::string&>(), 0, 64);
  return std::nullopt;
}

// A number reads as the nearest double; one beyond the double range does not convert.
std::optional<double> ToFloat(const Value& stored) {
  const Value& v = AsNumber(stored);
  // 1e-400 underflows to 0 and converts; 1e400 does not.
  if (support::json::IsNumber(v)) return support::json::ToDouble(v);
  if (v.is_string()) return support::ParseFloat(v.get_ref<const std::string&>());
  return std::nullopt;
}

// All or nothing: the first element that does not convert makes the whole list nullopt, and the
// getter then reports the list, not the element.
template <class T, class F>
std::optional<std::vector<T>> ToList(const Value& v, F convert) {
  if (!v.is_array()) return std::nullopt;
  std::vector<T> out;
  out.reserve(v.size());
  for (const Value& e : v) {
    std::optional<T> c = convert(e);
    if (!c) return std::nullopt;
    out.push_back(std::move(*c));
  }
  return out;
}

// The file's content: a map from keys to any JSON values, written with sorted keys.
class pd : public configuration::DataInterface {
 public:
  support::Result<std::string> Marshal() override {
    support::json::Writer w(configuration::FileWriteOptions());
    // Raw writes each value in the form it is held, so a negative zero such as -0e400 is saved as
    // written.
    w.Raw(map_);
    if (w.error()) return support::Fail(w.error());
    return std::move(w.out());
  }

  support::Error Unmarshal(std::string_view bytes) override {
    auto parsed = configuration::ParseFile(bytes);
    if (!parsed) return parsed.error();
    // A null document, which is how an empty or blank file reads, leaves the map empty.
    if (parsed->is_null()) return {};
    // Copies key by key into map_; since init loads only once, the map is still empty here.
    for (auto it = parsed->begin(); it != parsed->end(); ++it) map_[it.key()] = it.value();
    return {};
  }

  // Starts as an empty object so that lookups and Marshal work when nothing was loaded.
  Value map_ = Value::object();
};

class pluginConfig : public PluginConfig {
 public:
  explicit pluginConfig(std::shared_ptr<configuration::Persistor> persistor)
      : persistor_(std::move(persistor)) {}

  // The save runs even when the key is absent, so the file is rewritten either way.
  support::Error Erase(const std::string& key) override {
    return write([&] { data_.map_.erase(key); });
  }
  support::Error Set(const std::string& key, Value value) override {
    return write([&] { data_.map_[key] = std::move(value); });
  }

  // A key holding null reports false, since lookup treats it as absent.
  bool Exists(const std::string& key) override { return lookup(key).has_value(); }
  Value Get(const std::string& key) override { return lookup(key).value_or(Value()); }
  Value GetWithDefault(const std::string& key, Value defaultValue) override {
    return lookup(key).value_or(std::move(defaultValue));
  }

  // Each plain getter passes its type's zero value as the default.
  Got<bool> GetBool(const std::string& key) override { return GetBoolWithDefault(key, false); }
  Got<bool> GetBoolWithDefault(const std::string& key, bool defaultValue) override {
    // The third argument is the type name that the invalid-type error text prints.
    return get<bool>(key, defaultValue, "bool", ToBool);
  }
  Got<double> GetFloat(const std::string& key) override { return GetFloatWithDefault(key, 0); }
  Got<double> GetFloatWithDefault(const std::string& key, double defaultValue) override {
    return get<double>(key, defaultValue, "float", ToFloat);
  }
  Got<int64_t> GetInt(const std::string& key) override { return GetIntWithDefault(key, 0); }
  Got<int64_t> GetIntWithDefault(const std::string& key, int64_t defaultValue) override {
    return get<int64_t>(key, defaultValue, "int", ToInt);
  }
  Got<std::string> GetString(const std::string& key) override {
    return GetStringWithDefault(key, "");
  }
  Got<std::string> GetStringWithDefault(const std::string& key, std::string defaultValue) override {
    return get<std::string>(key, std::move(defaultValue), "string", ToText);
  }

  // Slice and map getters default to an empty container.
  Got<std::vector<double>> GetFloatSlice(const std::string& key) override {
    return get<std::vector<double>>(key, {}, "[]float",
                                    [](const Value& v) { return ToList<double>(v, ToFloat); });
  }
  Got<std::vector<int64_t>> GetIntSlice(const std::string& key) override {
    return get<std::vector<int64_t>>(key, {}, "[]int",
                                     [](const Value& v) { return ToList<int64_t>(v, ToInt); });
  }
  Got<std::vector<std::string>> GetStringSlice(const std::string& key) override {
    return get<std::vector<std::string>>(
        key, {}, "[]string", [](const Value& v) { return ToList<std::string>(v, ToText); });
  }
  // Elements are copied unconverted, so this fails only when the value is not an array.
  Got<std::vector<Value>> GetSlice(const std::string& key) override {
    return get<std::vector<Value>>(key, {}, "[]any", [](const Value& v) {
      return ToList<Value>(v, [](const Value& e) { return std::optional<Value>(e); });
    });
  }
  Got<ValueMap> GetStringMap(const std::string& key) override {
    return get<ValueMap>(key, {}, "map[string]any", [](const Value& v) -> std::optional<ValueMap> {
      if (!v.is_object()) return std::nullopt;
      ValueMap out;
      // Values, nulls included, are copied as they are.
      for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = it.value();
      return out;
    });
  }
  Got<std::map<std::string, std::string>> GetStringMapString(const std::string& key) override {
    using M = std::map<std::string, std::string>;
    return get<M>(key, {}, "map[string]string", [](const Value& v) -> std::optional<M> {
      if (!v.is_object()) return std::nullopt;
      M out;
      for (auto it = v.begin(); it != v.end(); ++it) {
        // A null value reads as "", but a list or object value makes the whole map fail.
        std::optional<std::string> text = ToText(it.value());
        if (!text) return std::nullopt;
        out[it.key()] = std::move(*text);
      }
      return out;
    });
  }

 private:
  // Called with lock_ held, shared or exclusive; later callers wait until the read is done.
  void init() {
    // A separate mutex because several shared-lock holders can reach here at once; the first one
    // loads and the rest wait for it.
    std::lock_guard guard(initOnce_);
    if (initDone_) return;
    // Set before Load, so a load that throws is not tried again by later calls, which go on with
    // what data_ holds.
    initDone_ = true;
    if (support::Error err = persistor_->Load(data_)) {
      // A file left untouched because it holds no JSON object becomes KeptConfigurationError; any
      // other load error, such as a pipe at the path, becomes runtime_error.
      if (err.As<configuration::KeptFileError>()) throw KeptConfigurationError(err.Text());
      throw std::runtime_error(err.Text());
    }
  }

  // The stored value, read under the shared lock; nullopt when absent or null.
  std::optional<Value> lookup(const std::string& key) {
    // Shared lock: concurrent readers proceed together, and a writer waits until they finish.
    std::shared_lock lock(lock_);
    init();
    auto it = data_.map_.find(key);
    if (it == data_.map_.end() || it->is_null()) return std::nullopt;
    // Returned as a copy so that get can convert it after the lock is released.
    return *it;
  }

  // Converts outside the lock.
  template <class T, class F>
  Got<T> get(const std::string& key, T defaultValue, std::string_view expected, F convert) {
    std::optional<Value> stored = lookup(key);
    // An absent or null value gives the default, with no error.
    if (!stored) return {std::move(defaultValue), {}};
    std::optional<T> converted = convert(*stored);
    // The error keeps the stored value so that its text can name the type found.
    if (!converted)
      return {std::move(defaultValue), support::Error::Make<PluginConfigInvalidTypeError>(
                                           key, std::string(expected), std::move(*stored))};
    return {std::move(*converted), {}};
  }

  template <class F>
  support::Error write(F&& change) {
    // Exclusive across the load, the change and the save, so no reader sees a change being saved
    // and two saves never interleave.
    std::unique_lock lock(lock_);
    // Loading first keeps the change: Unmarshal assigns each file key over map_, so a change made
    // before the load would be overwritten for a key the file also holds.
    init();
    change();
    // On failure the change stays in data_, and later reads return it.
    if (support::Error err = persistor_->Save(data_))
      return support::Error::New(hostkit::i18n::T("Unable to save plugin config: ") + err.Text());
    return {};
  }

  std::shared_ptr<configuration::Persistor> persistor_;
  std::mutex initOnce_;
  bool initDone_ = false;
  std::shared_mutex lock_;
  // Guarded by lock_ once init has run.
  pd data_;
};

}  // namespace

std::string PluginConfigInvalidTypeError::Text() const {
  // TypeName reports the kind of the stored value, for example "list" for [1].
  return support::Sprintf(
      "plugin config: invalid type of value for key '%s', expected type %s, but got %s", Key,
      ExpectedType, TypeName(Value));
}

std::unique_ptr<PluginConfig> NewPluginConfig(std::shared_ptr<configuration::Persistor> persistor) {
  return std::make_unique<pluginConfig>(std::move(persistor));
}

std::unique_ptr<PluginConfig> NewPluginConfig(const std::string& file_path) {
  // Nothing is read from the path until the first operation.
  return NewPluginConfig(std::make_shared<configuration::DiskPersistor>(file_path));
}

}  // namespace hostkit::plugin
