/*
 * Forwards stream output straight to the terminal writer, one character or block per call, with no
 * buffer of its own.
 */
#include "commands/writer_stream.h"

#include <string_view>

namespace commands {

WriterStream::Buf::int_type WriterStream::Buf::overflow(int_type c) {
  // EOF writes nothing and reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  writer_.Write(std::string_view(&ch, 1));
  return c;
}

std::streamsize WriterStream::Buf::xsputn(const char* s, std::streamsize n) {
  writer_.Write(std::string_view(s, static_cast<size_t>(n)));
  return n;
}

}  // namespace commands
