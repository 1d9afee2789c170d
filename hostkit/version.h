// The kit's own version, stamped into the host configuration file on whole-record saves.
#pragma once

#include <string>

namespace hostkit {

struct VersionType {
  int Major = 0;
  int Minor = 0;
  int Build = 0;

  // "%d.%d.%d"; empty text when all three numbers are 0.
  std::string String() const;
};

inline constexpr VersionType Version{0, 3, 0};

}  // namespace hostkit
