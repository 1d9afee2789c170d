// The configuration record of an object-storage client and of each request it makes, with
// its layering (a merge copies only what the other record sets), the service metadata, the
// debug levels, the one logging interface and the two configuration error values.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objectstorage/endpoints/resolver.h"
#include "support/error.h"

namespace support {
class HttpClient;
}

namespace objectstorage {

class Credentials;

// Debug levels: LogDebug with optional extra bits, combined with bitwise OR.
using LogLevelType = uint32_t;
inline constexpr LogLevelType LogOff = 0;
inline constexpr LogLevelType LogDebug = 0x1000;
inline constexpr LogLevelType LogDebugWithSigning = LogDebug | 0x1;
inline constexpr LogLevelType LogDebugWithHTTPBody = LogDebug | 0x2;
inline constexpr LogLevelType LogDebugWithRequestRetries = LogDebug | 0x4;
inline constexpr LogLevelType LogDebugWithRequestErrors = LogDebug | 0x8;
inline constexpr LogLevelType LogDebugWithEventStreamBody = LogDebug | 0x10;

// An optional level: absent reads as LogOff.
struct LogLevel {
  std::optional<LogLevelType> level;

  LogLevelType Value() const { return level.value_or(LogOff); }
  // Every bit of v is set.
  bool Matches(LogLevelType v) const { return (Value() & v) == v; }
  // Numerically at least v, not bitwise.
  bool AtLeast(LogLevelType v) const { return Value() >= v; }
};

// Where every component of the client writes its log texts. Callers pass one complete text,
// or a tag followed by parts.
class Logger {
 public:
  virtual ~Logger() = default;
  virtual void Log(const std::vector<std::string>& parts) = 0;
  void Log(std::string text) { Log(std::vector<std::string>{std::move(text)}); }
};

// The MaxRetries value that selects the service's default.
inline constexpr int UseServiceDefaultRetries = -1;

// Service metadata that a client holds and copies into every request.
struct ClientInfo {
  std::string ServiceName;
  std::string ServiceID;
  std::string APIVersion;
  std::string PartitionID;
  std::string Endpoint;
  std::string SigningName;
  std::string SigningRegion;
  std::string JSONVersion;
  std::string TargetPrefix;
};

// Every field is optional: an optional holds its value once set, and merging copies only
// the fields the other record sets, so a merge never clears a setting.
struct Config {
  std::optional<bool> CredentialsChainVerboseErrors;
  std::shared_ptr<objectstorage::Credentials> Credentials;
  std::optional<std::string> Endpoint;
  std::shared_ptr<const endpoints::Resolver> EndpointResolver;
  std::optional<bool> EnforceShouldRetryCheck;
  std::optional<std::string> Region;
  std::optional<bool> DisableSSL;
  std::shared_ptr<support::HttpClient> HTTPClient;
  objectstorage::LogLevel LogLevel;
  std::shared_ptr<objectstorage::Logger> Logger;
  std::optional<int> MaxRetries;
  std::shared_ptr<void> Retryer;  // any retryer object
  std::optional<bool> DisableParamValidation;
  std::optional<bool> DisableComputeChecksums;
  std::optional<bool> S3ForcePathStyle;
  std::optional<bool> S3Disable100Continue;
  std::optional<bool> S3UseAccelerate;
  std::optional<bool> S3DisableContentMD5Validation;
  std::optional<bool> S3UseARNRegion;
  std::optional<bool> LowerCaseHeaderMaps;
  std::optional<bool> EC2MetadataDisableTimeoutOverride;
  std::optional<bool> UseDualStack;
  std::function<void(std::chrono::nanoseconds)> SleepDelay;
  std::optional<bool> DisableRestProtocolURICleaning;
  std::optional<bool> EnableEndpointDiscovery;
  std::optional<bool> DisableEndpointHostPrefix;
  endpoints::S3UsEast1RegionalEndpoint S3UsEast1RegionalEndpoint{};  // 0 counts as unset

  Config& WithCredentialsChainVerboseErrors(bool v);
  Config& WithCredentials(std::shared_ptr<objectstorage::Credentials> c);
  Config& WithEndpoint(std::string v);
  Config& WithEndpointResolver(std::shared_ptr<const endpoints::Resolver> r);
  Config& WithRegion(std::string v);
  Config& WithDisableSSL(bool v);
  Config& WithHTTPClient(std::shared_ptr<support::HttpClient> c);
  Config& WithMaxRetries(int v);
  Config& WithDisableParamValidation(bool v);
  Config& WithDisableComputeChecksums(bool v);
  Config& WithLogLevel(LogLevelType v);
  Config& WithLogger(std::shared_ptr<objectstorage::Logger> l);
  Config& WithS3ForcePathStyle(bool v);
  Config& WithS3Disable100Continue(bool v);
  Config& WithS3UseAccelerate(bool v);
  Config& WithS3DisableContentMD5Validation(bool v);
  Config& WithS3UseARNRegion(bool v);
  Config& WithUseDualStack(bool v);
  Config& WithEC2MetadataDisableTimeoutOverride(bool v);
  Config& WithSleepDelay(std::function<void(std::chrono::nanoseconds)> fn);
  Config& WithEndpointDiscovery(bool v);
  Config& WithDisableEndpointHostPrefix(bool v);
  Config& WithS3UsEast1RegionalEndpoint(endpoints::S3UsEast1RegionalEndpoint v);

  // Merges each record in order; a later one wins. Null records change nothing.
  void MergeIn(const std::vector<const Config*>& others);
  // A new record: this one, then each of the others merged in.
  Config Copy(const std::vector<const Config*>& others = {}) const;
};

// Readers of optional values: unset is false or empty.
inline bool BoolValue(const std::optional<bool>& v) { return v.value_or(false); }
inline std::string StringValue(const std::optional<std::string>& v) {
  return v.value_or(std::string());
}

// "MissingRegion" and "MissingEndpoint", made once.
const support::Error& ErrMissingRegion();
const support::Error& ErrMissingEndpoint();

}  // namespace objectstorage
