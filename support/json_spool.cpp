#include "support/json_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/file_size_signal.h"
#include "support/fmt.h"

namespace support::json {

namespace {

// The options of the spooled text: the document's, without the prefix (re-indenting adds it).
WriteOptions SpoolOptions(WriteOptions options) {
  options.prefix.clear();
  return options;
}

// The options of one element's text: the spooled text's, every line after the first indented
// once more, which places it in the list as it is.
WriteOptions ElementOptions(WriteOptions options) {
  options.prefix = options.indent;
  return options;
}

// An unnamed file in the temporary directory, gone when closed; -1 when none can be made.
int OpenUnnamedFile() {
  const char* env = std::getenv("TMPDIR");
  const std::string dir = env && *env ? env : "/tmp";
  int fd = -1;
#ifdef O_TMPFILE
  fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  // A file system without unnamed files: a named one, unlinked at once.
  std::string path = dir + "/vantrel-spool-XXXXXX";
  fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) unlink(path.c_str());
  return fd;
}

}  // namespace

Spool::Spool(const WriteOptions& options, uint64_t max_bytes)
    : element_(ElementOptions(SpoolOptions(options))),
      writer_(SpoolOptions(options)),
      max_bytes_(max_bytes) {}

Spool::~Spool() {
  if (fd_ >= 0) close(fd_);
}

const Error& Spool::error() const { return element_.error() ? element_.error() : error_; }

void Spool::Place(std::string_view element_text) {
  if (exceeded_) return;
  Begin();
  writer_.BeginEncoded();  // the separator and the line break before the list's next element
  writer_.out().append(element_text);
  ++count_;
}

void Spool::Begin() {
  if (begun_) return;
  begun_ = true;
  fd_ = OpenUnnamedFile();
  writer_.StreamTo([this](std::string_view piece) { Store(piece); });
  writer_.BeginArray();
}

void Spool::Finish() {
  if (!begun_ || finished_) return;
  finished_ = true;
  writer_.EndArray();
  writer_.Flush();
}

void Spool::Store(std::string_view piece) {
  if (exceeded_) return;
  if (piece.size() > max_bytes_ - kept_) {
    exceeded_ = true;
    error_ = Error::New(Sprintf("json: the list is larger than %d bytes", max_bytes_));
    Drop();
    return;
  }
  kept_ += piece.size();
  if (fd_ >= 0 && !file_full_) {
    const FileSizeSignalIgnored no_kill;
    while (!piece.empty()) {
      const ssize_t n = write(fd_, piece.data(), piece.size());
      if (n < 0 && errno == EINTR) continue;
      // A file that takes no more (no space left, a size limit) keeps what it took; the rest
      // goes on in memory after it, so that the text stays whole.
      if (n <= 0) {
        file_full_ = true;
        break;
      }
      in_file_ += static_cast<uint64_t>(n);
      piece.remove_prefix(static_cast<size_t>(n));
    }
  }
  if (fd_ < 0 || file_full_) KeepInMemory(piece);
}

void Spool::KeepInMemory(std::string_view text) {
  while (!text.empty()) {
    if (memory_.empty() || memory_.back().size() == kMemoryPiece) {
      memory_.emplace_back();
      memory_.back().reserve(kMemoryPiece);
    }
    std::string& last = memory_.back();
    const size_t n = std::min(text.size(), kMemoryPiece - last.size());
    last.append(text.substr(0, n));  // within what was reserved: never moved
    text.remove_prefix(n);
  }
}

void Spool::Drop() {
  std::vector<std::string>().swap(memory_);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  in_file_ = 0;
}

Error Spool::WriteTo(Writer& w) {
  Begin();
  Finish();
  if (error_) return error_;
  w.BeginEncoded();
  constexpr size_t kPiece = 64 * 1024;
  if (in_file_ > 0) {
    if (lseek(fd_, 0, SEEK_SET) < 0) {
      error_ = Error::New(std::string("json: cannot read the list back: ") + std::strerror(errno));
      return error_;
    }
    std::string buffer(kPiece, '\0');
    for (uint64_t left = in_file_; left > 0;) {
      const ssize_t n = read(fd_, buffer.data(), std::min<uint64_t>(buffer.size(), left));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = Error::New(std::string("json: cannot read the list back: ") +
                            (n < 0 ? std::strerror(errno) : "the file is shorter than written"));
        return error_;
      }
      w.EncodedPiece(std::string_view(buffer.data(), static_cast<size_t>(n)));
      left -= static_cast<uint64_t>(n);
    }
  }
  // In pieces, so that the writer never holds the whole text a second time.
  for (const std::string& held : memory_)
    for (size_t at = 0; at < held.size(); at += kPiece)
      w.EncodedPiece(std::string_view(held).substr(at, kPiece));
  return {};
}

}  // namespace support::json
