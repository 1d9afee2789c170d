// Runs a program for end-to-end tests with its standard input on a console (a
// pseudo-terminal) and its output and error streams captured apart, typing each answer only
// when the program has asked for it, so that hidden input can be checked.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "test/harness/process.h"

namespace testing_support {

// One answer: typed once standard output shows `question` (after the previous question) and,
// for a hidden answer, once the console no longer echoes.
struct ConsoleAnswer {
  std::string question;
  std::string text;  // typed as is: end it with "\n"
  bool hidden = false;
};

struct ConsoleResult : ProcessResult {
  std::string echoed;         // what the console showed of the typing
  bool echo_restored = true;  // the console echoes again when the program ends
  size_t answered = 0;        // answers typed
};

ConsoleResult RunOnConsole(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& env,
                           const std::vector<ConsoleAnswer>& answers,
                           std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace testing_support
