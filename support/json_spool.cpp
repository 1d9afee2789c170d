#include "support/json_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace support::json {

namespace {

// The options of the spooled text: the document's, without the prefix (re-indenting adds it).
WriteOptions SpoolOptions(WriteOptions options) {
  options.prefix.clear();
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

Spool::Spool(const WriteOptions& options) : writer_(SpoolOptions(options)) {}

Spool::~Spool() {
  if (fd_ >= 0) close(fd_);
}

const Error& Spool::error() const { return error_ ? error_ : writer_.error(); }

void Spool::Begin() {
  if (begun_) return;
  begun_ = true;
  fd_ = OpenUnnamedFile();
  writer_.StreamTo([this](std::string_view piece) { Store(piece); });
  writer_.BeginArray();
}

void Spool::Store(std::string_view piece) {
  if (fd_ < 0) {
    memory_.append(piece);
    return;
  }
  while (!piece.empty() && !error_) {
    const ssize_t n = write(fd_, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = Error::New(std::string("json: cannot keep the list in a temporary file: ") +
                          std::strerror(n < 0 ? errno : ENOSPC));
      return;
    }
    piece.remove_prefix(static_cast<size_t>(n));
  }
}

Error Spool::WriteTo(Writer& w) {
  Begin();
  if (!finished_) {
    finished_ = true;
    writer_.EndArray();
    writer_.Flush();
  }
  w.BeginEncoded();
  if (fd_ < 0) {
    w.EncodedPiece(memory_);
    return error_;
  }
  if (error_) return error_;
  if (lseek(fd_, 0, SEEK_SET) < 0)
    return Error::New(std::string("json: cannot read the list back: ") + std::strerror(errno));
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    const ssize_t n = read(fd_, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      return Error::New(std::string("json: cannot read the list back: ") + std::strerror(errno));
    if (n == 0) return {};
    w.EncodedPiece(std::string_view(buffer.data(), static_cast<size_t>(n)));
  }
}

}  // namespace support::json
