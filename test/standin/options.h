// The command line of the vantrel-standin program.
#pragma once

#include <string>
#include <vector>

#include "support/error.h"
#include "test/standin/service.h"

namespace standin {

struct Options {
  int port = 0;          // 0: a free port chosen by the system
  std::string log_path;  // request log, one JSON line per request; empty: none
  std::vector<FailRule> failures;
  std::string token;
  int idle_seconds = 600;  // stop after this long without a request; 0: never
  bool help = false;
};

extern const char* const kUsage;

// Flags as "--name value" or "--name=value".
support::Result<Options> ParseOptions(const std::vector<std::string>& args);

}  // namespace standin
