// Output streams of the terminal UI: a small writer interface, the process's standard output
// and error streams, an in-memory writer for tests and tools, and the console test.
#pragma once

#include <string>
#include <string_view>

namespace hostkit::terminal {

// A byte sink. Write errors are not reported: output that cannot be written is lost.
class Writer {
 public:
  virtual ~Writer() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// Writes to a file descriptor, retrying short and interrupted writes. A write that fails is
// given up, and the first failure is kept.
class FdWriter final : public Writer {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}
  void Write(std::string_view bytes) override;
  int fd() const { return fd_; }
  // The errno of the first write that failed; 0 while every byte went out.
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// Collects everything written.
class BufferWriter final : public Writer {
 public:
  void Write(std::string_view bytes) override { buffer_.append(bytes); }
  const std::string& str() const { return buffer_; }
  void clear() { buffer_.clear(); }

 private:
  std::string buffer_;
};

// The process's standard output and standard error. Colour sequences are passed through:
// the consoles this program runs on interpret them.
Writer& Output();
Writer& ErrOutput();
// The errno of the first write to standard output that failed; 0 while none did.
int OutputError();

// Holds each of the standard descriptors 0, 1 and 2 that the caller closed on /dev/null, so that
// no file or socket the program opens takes its number and receives what was meant for it.
// Standard output and error are held read-only and standard input write-only: output meant for a
// closed stream still fails (EBADF), and so does a question read from a closed input. Call it
// first at start; it costs one fcntl per open descriptor.
void HoldClosedStandardStreams();

// Whether the file descriptor is a console.
bool IsTerminal(int fd);

}  // namespace hostkit::terminal
