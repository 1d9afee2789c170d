// Parsing of the flags of one command line level against the flags declared there.
// "-name" and "--name" are the same flag; "-n=v" and "-n v" both give a value, and the token
// after a value flag is its value whatever it looks like; "--" ends the flags, and so does the
// first word that is not a flag.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/flag.h"
#include "support/error.h"

namespace cli {

// What the command line gave for one declared flag.
struct FlagValue {
  bool set = false;
  std::vector<std::string> texts;  // every value given, in order (texts and lists)
  int64_t number = 0;              // the last integer given
  bool yes = false;                // the last yes/no value given
  std::vector<std::string> forms;  // the names used, each once, in order of first use
};

struct ParsedFlags {
  std::vector<FlagValue> values;  // one per declared flag, same order
  std::vector<std::string> args;  // what follows the flags (after a parse error: what follows
                                  // the offending token)
  support::Error error;           // the parse error, if any
};

ParsedFlags ParseFlags(std::span<const Flag> flags, std::span<const std::string> tokens);

// "Cannot use two forms of the same flag: j json" when one flag was given under two names.
support::Error CheckTwoForms(std::span<const Flag> flags, const std::vector<FlagValue>& values);

}  // namespace cli
