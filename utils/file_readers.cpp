#include "utils/file_readers.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "hostkit/common/file_helpers/file_helpers.h"
#include "hostkit/terminal/visible_text.h"
#include "i18n/i18n.h"

namespace utils {
namespace {

// The operating system's reason, worded as the other path errors of the program are
// ("no such file or directory").
std::string Reason(int err) {
  std::string reason = std::strerror(err);
  if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
      std::islower(static_cast<unsigned char>(reason[1])))
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

// Redundant separators and "." elements removed; ".." is left for the file system to resolve,
// so the file read is the one that was examined.
std::string CleanPath(std::string_view path) {
  const bool rooted = !path.empty() && path.front() == '/';
  std::string out = rooted ? "/" : "";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view element = path.substr(start, end - start);
    if (!element.empty() && element != ".") {
      if (!out.empty() && out.back() != '/') out.push_back('/');
      out.append(element);
    }
    start = end + 1;
  }
  return out.empty() ? "." : out;
}

}  // namespace

support::Result<std::unique_ptr<std::istream>> FileReader(std::string_view path) {
  const std::string name(path);
  struct stat st;
  // The path as typed, shown as one line.
  if (::stat(name.c_str(), &st) != 0)
    return support::Fail(Reason(errno) + ": " + hostkit::terminal::VisibleLine(name));
  if (S_ISDIR(st.st_mode)) return support::Fail(i18n::T("not_a_file"));
  auto content = hostkit::file_helpers::ReadFile(CleanPath(path), kMaxInputFileBytes);
  if (!content) return support::Fail(content.error());
  return std::make_unique<std::istringstream>(std::move(*content));
}

support::Result<std::string> ReaderToBuffer(std::istream& reader) {
  std::string buffer(std::istreambuf_iterator<char>(reader), {});
  if (reader.bad()) return support::Fail("read error");
  return buffer;
}

support::Result<std::string> ReadStringFromFile(std::string_view path) {
  auto reader = FileReader(path);
  if (!reader) return support::Fail(reader.error());
  return ReaderToBuffer(**reader);
}

}  // namespace utils
