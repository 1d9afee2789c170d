/*
 * Makes the three shared-configuration errors. Each is a coded error under SharedConfigErr, built
 * once on its first call into a function-local static and returned by reference, so every call
 * returns the same object.
 */
#include "objectstorage/ini/shared_config.h"

#include "objectstorage/coded_error.h"

namespace objectstorage::ini {
namespace {

// The code part of each error, printed before ": " and the message in the error's text.
constexpr const char* kSharedConfigErr = "SharedConfigErr";

}  // namespace

const support::Error& ErrSharedConfigSourceCollision() {
  static const support::Error err = CodedError(
      kSharedConfigErr, "only source profile or credential source can be specified, not both");
  return err;
}

const support::Error& ErrSharedConfigECSContainerEnvVarEmpty() {
  static const support::Error err =
      CodedError(kSharedConfigErr,
                 "EcsContainer was specified as the credential_source, but "
                 "'AWS_CONTAINER_CREDENTIALS_RELATIVE_URI' was not set");
  return err;
}

const support::Error& ErrSharedConfigInvalidCredSource() {
  static const support::Error err = CodedError(
      kSharedConfigErr,
      "credential source values must be EcsContainer, Ec2InstanceMetadata, or Environment");
  return err;
}

}  // namespace objectstorage::ini
