/*
 * Collects the name=value lines of the given variable files, in the order of the paths and then of
 * their lines. GetVarFiles reads the flag's values from the command context and hands them to
 * ReadVarFiles. That function checks each extension, opens the file, splits it at newlines and
 * normalises each line.
 */
#include "utils/var_files.h"

#include <string_view>

#include "i18n/i18n.h"
#include "support/strings.h"
#include "utils/file_readers.h"
#include "utils/flags.h"

namespace utils {
namespace {

// The extension of the last path element, from its last ".".
std::string_view Extension(std::string_view path) {
  // Scans back from the end and stops at the first '/', so a dot in a directory name never counts:
  // "d.tfvars/vars" has no extension. ReadVarFiles compares the result case-sensitively.
  for (size_t i = path.size(); i > 0; --i) {
    if (path[i - 1] == '/') break;
    if (path[i - 1] == '.') return path.substr(i - 1);
  }
  return {};
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

}  // namespace

VarFileLines GetVarFiles(const cli::Context& c, hostkit::terminal::UI& ui) {
  if (!c.IsSet(kVarfileFlag.Name())) return {};
  return ReadVarFiles(c.StringSlice(kVarfileFlag.Name()), ui);
}

VarFileLines ReadVarFiles(const std::vector<std::string>& paths, hostkit::terminal::UI& ui) {
  VarFileLines result;
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    // A wrong extension returns with no lines at all, dropping those of earlier files. An
    // unreadable file, below, keeps them.
    if (Extension(path) != ".tfvars")
      return {{}, support::Error::New(i18n::T("invalid_tfvars_file"))};
    auto reader = FileReader(path);
    if (!reader) {
      ui.Failed(i18n::T("Could not read the file"));
      result.error = reader.error();
      return result;
    }
    auto content = ReaderToBuffer(**reader);
    // A buffer that cannot be read counts as an empty file.
    const std::string text = content ? std::move(*content) : std::string();
    for (const std::string& line : support::Split(text, "\n")) {
      if (line.empty()) continue;
      std::vector<std::string> parts = support::Split(line, "=");
      // The split is at every "=". "a==b" gives three parts, so a value containing "=" is refused.
      // A line holding only "\r" is not empty and gives one part.
      if (parts.size() != 2) return {{}, support::Error::New(i18n::T("invalid_tfvars_format"))};
      // Only blanks are removed from the name, while the value is trimmed of surrounding white
      // space: " my var = x " becomes "myvar=x".
      result.lines.push_back(WithoutBlanks(parts[0]) + "=" + support::TrimSpace(parts[1]));
    }
  }
  return result;
}

}  // namespace utils
