// The outermost failure handling of a run: what a failure that reaches the top of the run
// prints and which exit code the process ends with.
#pragma once

#include <string_view>

#include "hostkit/terminal/ui.h"
#include "hostkit/terminal/writer.h"

namespace plugin {

// A text that reads as a decimal integer (optional sign, digits, 64-bit range) is the exit
// code and nothing is printed; a code that the exit status would turn into 0 is 1 unless the
// number is 0. Any other text is written with a line break on out, and the code is 1.
int EndWithFailure(std::string_view text, hostkit::terminal::Writer& out);

// A failure before the run (no catalogue for the host's locale, a configuration file that cannot
// be read or rewritten): the text, its controls escaped, and a line break on err; the code is 1.
int EndBeforeRun(std::string_view text, hostkit::terminal::Writer& err);

// A configuration file that was left as it was (hostkit::plugin::KeptConfigurationError):
// "FAILED" and the text, its controls escaped, as ui.Failed writes them; the code is 1.
int EndWithKeptConfiguration(std::string_view text, hostkit::terminal::UI& ui);

}  // namespace plugin
