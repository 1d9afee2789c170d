// The older platform library's error type: a code and a description, whose text is the two
// joined by a colon and a blank.
#pragma once

#include <memory>
#include <string>

namespace backend::legacy {

// The library's Error interface (renamed: a C++ class cannot have a member of its own name).
class PlatformError {
 public:
  virtual ~PlatformError() = default;
  virtual std::string Code() const = 0;
  virtual std::string Description() const = 0;
  virtual std::string Error() const = 0;
};

std::shared_ptr<const PlatformError> New(std::string code, std::string description);

}  // namespace backend::legacy
