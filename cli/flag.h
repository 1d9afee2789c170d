// Command-line flag declarations: the four kinds of flag, declared as "long, short" text,
// and the one help line each shows in a command's help.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class FlagKind {
  kText,      // one text value; the last occurrence wins
  kInt,       // one decimal integer
  kBool,      // yes/no, set by presence ("-n") or given as "-n=<bool>"
  kTextList,  // repeatable text: one element per occurrence, in order
};

struct Flag {
  FlagKind kind = FlagKind::kText;
  std::string name;          // declared name: "long" or "long, short" (parts trimmed when split)
  std::string usage;         // help text
  std::string text_default;  // value of a text flag that is not given
  int64_t int_default = 0;   // value of an integer flag that is not given

  bool HasValue() const { return kind != FlagKind::kBool; }
  // The declared name split at "," with each part trimmed: {"scheme", "s"} for "scheme , s".
  std::vector<std::string> Names() const;
  bool HasName(std::string_view name) const;
};

Flag TextFlag(std::string name, std::string usage, std::string text_default = "");
Flag IntFlag(std::string name, std::string usage, int64_t int_default);
Flag BoolFlag(std::string name, std::string usage);
Flag TextListFlag(std::string name, std::string usage);

// "--id value, -i value\tID of the workspace ..." with " (default: -1)" for an integer flag and
// " (default: \"x\")" for a text flag with a non-empty default. A `word` in backquotes in the
// usage replaces "value" and loses its backquotes.
std::string FlagHelpLine(const Flag& flag);

}  // namespace cli
