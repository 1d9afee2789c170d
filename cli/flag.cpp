/*
 * Turns flag declarations into their name lists and help lines. Declarations are plain values
 * built by the four kind-specific constructors, and both name lookup and help formatting split the
 * declared name again on every call.
 */
#include "cli/flag.h"

#include "support/fmt.h"
#include "support/strings.h"

namespace cli {

std::vector<std::string> Flag::Names() const {
  std::vector<std::string> names;
  // Empty parts are dropped, so "a,,b" or a trailing comma gives only the real names.
  for (const auto& part : support::Split(name, ",")) {
    std::string trimmed = support::TrimSpace(part);
    if (!trimmed.empty()) names.push_back(std::move(trimmed));
  }
  return names;
}

bool Flag::HasName(std::string_view wanted) const {
  for (const auto& n : Names())
    if (n == wanted) return true;
  return false;
}

Flag TextFlag(std::string name, std::string usage, std::string text_default) {
  return Flag{FlagKind::kText, std::move(name), std::move(usage), std::move(text_default), 0};
}

Flag IntFlag(std::string name, std::string usage, int64_t int_default) {
  return Flag{FlagKind::kInt, std::move(name), std::move(usage), "", int_default};
}

Flag BoolFlag(std::string name, std::string usage) {
  return Flag{FlagKind::kBool, std::move(name), std::move(usage), "", 0};
}

Flag TextListFlag(std::string name, std::string usage) {
  return Flag{FlagKind::kTextList, std::move(name), std::move(usage), "", 0};
}

std::string FlagHelpLine(const Flag& flag) {
  std::string usage = flag.usage;
  std::string placeholder = "value";
  // Only the first pair of backquotes counts; a lone backquote leaves the usage unchanged and
  // keeps "value".
  size_t open = usage.find('`');
  if (open != std::string::npos) {
    size_t close = usage.find('`', open + 1);
    if (close != std::string::npos) {
      placeholder = usage.substr(open + 1, close - open - 1);
      usage = usage.substr(0, open) + placeholder + usage.substr(close + 1);
    }
  }
  std::string names;
  for (const auto& n : flag.Names()) {
    if (!names.empty()) names += ", ";
    // One-character names get one dash and all longer ones get two, so "tid" shows as "--tid".
    names += (n.size() == 1 ? "-" : "--") + n;
    if (flag.HasValue()) names += " " + placeholder;
  }
  std::string line = names + "\t" + usage;
  // Integer defaults are always shown, zero included; text defaults only when non-empty.
  if (flag.kind == FlagKind::kInt) line += support::Sprintf(" (default: %d)", flag.int_default);
  if (flag.kind == FlagKind::kText && !flag.text_default.empty())
    line += support::Sprintf(" (default: %q)", flag.text_default);
  return line;
}

}  // namespace cli
