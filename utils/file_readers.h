// Readers of the files that flags name: a file read whole into memory, a reader drained into
// a buffer, a JSON payload decoded from a reader, and a file's content as text.
#pragma once

#include <istream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "support/error.h"
#include "support/json.h"

namespace utils {

// The largest input file read: a file larger (or /dev/zero) is refused before it fills memory.
inline constexpr size_t kMaxInputFileBytes = size_t{64} << 20;

// A reader over the whole content of a file, which is closed before this returns; one larger
// than kMaxInputFileBytes fails with "read <path>: file too large".
// A path that cannot be examined gives "<reason>: <path>"; a directory the text of
// `not_a_file`; a failed read the reading error ("open <path>: <reason>").
support::Result<std::unique_ptr<std::istream>> FileReader(std::string_view path);

// Everything the reader gives, or "read error" when the stream fails.
support::Result<std::string> ReaderToBuffer(std::istream& reader);

// Reads the reader whole and decodes it as one JSON document into dest; a reading or decoding
// failure is returned unchanged.
template <class T>
support::Error UnmarshalReader(std::istream& reader, T& dest) {
  auto bytes = ReaderToBuffer(reader);
  if (!bytes) return bytes.error();
  return support::json::Decode(*bytes, dest);
}

// FileReader followed by ReaderToBuffer.
support::Result<std::string> ReadStringFromFile(std::string_view path);

}  // namespace utils
