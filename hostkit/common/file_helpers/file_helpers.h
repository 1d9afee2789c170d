// File-system helpers of the kit's configuration files: existence, directories made with
// permissions, whole-file reads, and whole-file writes that never leave a half-written file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/error.h"

namespace hostkit::file_helpers {

// A failed operating-system call on a path; its text is "<op> <path>: <reason>".
class PathError : public support::ErrorInfo {
 public:
  PathError(std::string op, std::string path, int err)
      : op_(std::move(op)), path_(std::move(path)), errno_(err) {}
  std::string Text() const override;
  const std::string& op() const { return op_; }
  const std::string& path() const { return path_; }
  int err() const { return errno_; }

 private:
  std::string op_;
  std::string path_;
  int errno_;
};

// True when the error is the operating system refusing access (EACCES or EPERM).
bool IsAccessRefused(const support::Error& err);

// True when the path's attributes can be read (a file, a directory, anything); false on any
// error, a missing path or a dangling link included.
bool FileExists(const std::string& path);

// The directory part of a path ("." when it has none), cleaned.
std::string DirName(std::string_view path);

// Makes the directory and every missing parent with the mode (through the umask); an
// existing directory is left as it is.
support::Error MkdirAll(const std::string& path, mode_t mode);

// The whole file. One larger than max_bytes fails with "read <path>: file too large" without
// being read whole: a regular file by its size, anything else (a pipe, a device) once more
// than max_bytes have come.
support::Result<std::string> ReadFile(const std::string& path, size_t max_bytes = SIZE_MAX);

// Writes the bytes as the whole file. A new file gets the mode (through the umask); an
// existing file keeps its mode. The bytes go to a temporary file in the same directory,
// flushed to disk and renamed over the old file, so a failure leaves the old content whole;
// where a rename cannot replace the file (a symbolic link, a file with several links, a
// directory that refuses new entries) the file is rewritten in place.
support::Error WriteFile(const std::string& path, std::string_view data, mode_t mode);

}  // namespace hostkit::file_helpers
