/*
 * Layers client and request configuration. Each With setter marks one field as set and returns the
 * record for chaining, and MergeIn and Copy fold records together through one field-by-field merge
 * that copies only the fields its source sets. MergeIn changes this record, while Copy builds a
 * fresh record from a default one, then this, then the others. Pointers and callbacks are copied
 * as handles, so a merged record refers to the same credentials, HTTP client, logger and retryer
 * objects. The two configuration errors are built on first call and returned by reference.
 */
#include "objectstorage/config.h"

#include "objectstorage/coded_error.h"

namespace objectstorage {

namespace {

// For std::optional, set means has_value; for shared_ptr, non-null; for std::function, non-empty.
// A set false or 0 therefore still overwrites dst.
template <class T>
void Take(T& dst, const T& src) {
  if (src) dst = src;
}

// Every field once; a field counts as set when it holds a value.
void MergeInConfig(Config& dst, const Config* other) {
  // A null record is skipped, so MergeIn({nullptr, &c}) merges only c.
  if (!other) return;
  const Config& o = *other;
  Take(dst.CredentialsChainVerboseErrors, o.CredentialsChainVerboseErrors);
  Take(dst.Credentials, o.Credentials);
  Take(dst.Endpoint, o.Endpoint);
  Take(dst.EndpointResolver, o.EndpointResolver);
  Take(dst.EnforceShouldRetryCheck, o.EnforceShouldRetryCheck);
  Take(dst.Region, o.Region);
  Take(dst.DisableSSL, o.DisableSSL);
  Take(dst.HTTPClient, o.HTTPClient);
  // Only the optional inside LogLevel is merged; a set LogOff (0) still replaces dst's level.
  Take(dst.LogLevel.level, o.LogLevel.level);
  Take(dst.Logger, o.Logger);
  Take(dst.MaxRetries, o.MaxRetries);
  Take(dst.Retryer, o.Retryer);
  Take(dst.DisableParamValidation, o.DisableParamValidation);
  Take(dst.DisableComputeChecksums, o.DisableComputeChecksums);
  Take(dst.S3ForcePathStyle, o.S3ForcePathStyle);
  Take(dst.S3Disable100Continue, o.S3Disable100Continue);
  Take(dst.S3UseAccelerate, o.S3UseAccelerate);
  Take(dst.S3DisableContentMD5Validation, o.S3DisableContentMD5Validation);
  Take(dst.S3UseARNRegion, o.S3UseARNRegion);
  Take(dst.LowerCaseHeaderMaps, o.LowerCaseHeaderMaps);
  Take(dst.EC2MetadataDisableTimeoutOverride, o.EC2MetadataDisableTimeoutOverride);
  Take(dst.UseDualStack, o.UseDualStack);
  Take(dst.SleepDelay, o.SleepDelay);
  Take(dst.DisableRestProtocolURICleaning, o.DisableRestProtocolURICleaning);
  Take(dst.EnableEndpointDiscovery, o.EnableEndpointDiscovery);
  Take(dst.DisableEndpointHostPrefix, o.DisableEndpointHostPrefix);
  // This field has no optional wrapper, so its value-initialized default stands for unset, and a
  // source holding that default can never overwrite another value in dst.
  if (o.S3UsEast1RegionalEndpoint != endpoints::S3UsEast1RegionalEndpoint{})
    dst.S3UsEast1RegionalEndpoint = o.S3UsEast1RegionalEndpoint;
}

}  // namespace

// Each setter stores its argument as set and returns *this, as in
// c.WithRegion("eu").WithDisableSSL(true); a null pointer or empty callback is stored but a later
// merge treats it as unset.
Config& Config::WithCredentialsChainVerboseErrors(bool v) {
  CredentialsChainVerboseErrors = v;
  return *this;
}
Config& Config::WithCredentials(std::shared_ptr<objectstorage::Credentials> c) {
  Credentials = std::move(c);
  return *this;
}
Config& Config::WithEndpoint(std::string v) {
  Endpoint = std::move(v);
  return *this;
}
Config& Config::WithEndpointResolver(std::shared_ptr<const endpoints::Resolver> r) {
  EndpointResolver = std::move(r);
  return *this;
}
Config& Config::WithRegion(std::string v) {
  Region = std::move(v);
  return *this;
}
Config& Config::WithDisableSSL(bool v) {
  DisableSSL = v;
  return *this;
}
Config& Config::WithHTTPClient(std::shared_ptr<support::HttpClient> c) {
  HTTPClient = std::move(c);
  return *this;
}
Config& Config::WithMaxRetries(int v) {
  MaxRetries = v;
  return *this;
}
Config& Config::WithDisableParamValidation(bool v) {
  DisableParamValidation = v;
  return *this;
}
Config& Config::WithDisableComputeChecksums(bool v) {
  DisableComputeChecksums = v;
  return *this;
}
Config& Config::WithLogLevel(LogLevelType v) {
  LogLevel.level = v;
  return *this;
}
Config& Config::WithLogger(std::shared_ptr<objectstorage::Logger> l) {
  Logger = std::move(l);
  return *this;
}
Config& Config::WithS3ForcePathStyle(bool v) {
  S3ForcePathStyle = v;
  return *this;
}
Config& Config::WithS3Disable100Continue(bool v) {
  S3Disable100Continue = v;
  return *this;
}
Config& Config::WithS3UseAccelerate(bool v) {
  S3UseAccelerate = v;
  return *this;
}
Config& Config::WithS3DisableContentMD5Validation(bool v) {
  S3DisableContentMD5Validation = v;
  return *this;
}
Config& Config::WithS3UseARNRegion(bool v) {
  S3UseARNRegion = v;
  return *this;
}
Config& Config::WithUseDualStack(bool v) {
  UseDualStack = v;
  return *this;
}
Config& Config::WithEC2MetadataDisableTimeoutOverride(bool v) {
  EC2MetadataDisableTimeoutOverride = v;
  return *this;
}
Config& Config::WithSleepDelay(std::function<void(std::chrono::nanoseconds)> fn) {
  SleepDelay = std::move(fn);
  return *this;
}
Config& Config::WithEndpointDiscovery(bool v) {
  EnableEndpointDiscovery = v;
  return *this;
}
Config& Config::WithDisableEndpointHostPrefix(bool v) {
  DisableEndpointHostPrefix = v;
  return *this;
}
Config& Config::WithS3UsEast1RegionalEndpoint(endpoints::S3UsEast1RegionalEndpoint v) {
  S3UsEast1RegionalEndpoint = v;
  return *this;
}

// Records apply in vector order, so merging {Region "one"} then {Region "two"} leaves "two".
void Config::MergeIn(const std::vector<const Config*>& others) {
  for (const Config* o : others) MergeInConfig(*this, o);
}

// Merging this into a default record copies every set field, so out starts equal to this; the
// others then layer on top and this is never modified.
Config Config::Copy(const std::vector<const Config*>& others) const {
  Config out;
  MergeInConfig(out, this);
  for (const Config* o : others) MergeInConfig(out, o);
  return out;
}

// Function-local static: built once on the first call, with thread-safe initialization, and every
// call returns a reference to that one object.
const support::Error& ErrMissingRegion() {
  static const support::Error err =
      CodedError("MissingRegion", "could not find region configuration");
  return err;
}

const support::Error& ErrMissingEndpoint() {
  static const support::Error err =
      CodedError("MissingEndpoint", "'Endpoint' configuration is required for this service");
  return err;
}

}  // namespace objectstorage
