/*
 * Formats the version as dotted numbers, or empty text when all three are zero.
 */
#include "hostkit/version.h"

namespace hostkit {

std::string VersionType::String() const {
  if (Major == 0 && Minor == 0 && Build == 0) return {};
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

}  // namespace hostkit
