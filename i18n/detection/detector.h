// The operating system's locale as the plug-in's catalogue start-up asks for it: the user's
// locale as a language tag ("en-US") and its language ("en"), each empty when unknown.
#pragma once

#include <string>

#include "hostkit/environment.h"

namespace i18n::detection {

class Detector {
 public:
  virtual ~Detector() = default;
  virtual std::string DetectLanguage() const = 0;
  virtual std::string DetectLocale() const = 0;
};

// Reads the first of LC_ALL, LC_MESSAGES and LANG that names a locale ("fr_CA.UTF-8" gives
// fr-CA and fr); "C" and "POSIX" name none.
class SystemLocaleDetector : public Detector {
 public:
  SystemLocaleDetector() : env_(&hostkit::ProcessEnvironment()) {}
  explicit SystemLocaleDetector(const hostkit::Environment& env) : env_(&env) {}

  std::string DetectLanguage() const override;
  std::string DetectLocale() const override;

 private:
  const hostkit::Environment* env_;
};

}  // namespace i18n::detection
