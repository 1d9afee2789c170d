// A std::ostream over a terminal writer, so that the command-line framework's help and usage
// texts reach the terminal through the same writer as the UI, in order.
#pragma once

#include <ostream>
#include <streambuf>

#include "hostkit/terminal/writer.h"

namespace commands {

class WriterStream : public std::ostream {
 public:
  explicit WriterStream(hostkit::terminal::Writer& writer) : std::ostream(&buf_), buf_(writer) {}

 private:
  // Unbuffered: every piece goes to the writer as it is written.
  class Buf : public std::streambuf {
   public:
    explicit Buf(hostkit::terminal::Writer& writer) : writer_(writer) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

   private:
    hostkit::terminal::Writer& writer_;
  };
  Buf buf_;
};

}  // namespace commands
