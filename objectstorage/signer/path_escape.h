// Percent-encoding of URL paths and query parts for request signing: every byte but the
// unreserved ones (A-Z a-z 0-9 - . _ ~) becomes %XX, and "/" is kept unless asked otherwise.
#pragma once

#include <string>
#include <string_view>

namespace objectstorage {

// Byte by byte, so a character of several bytes gives several escapes; encode_sep also
// escapes "/" (as %2F).
std::string EscapePath(std::string_view path, bool encode_sep);

}  // namespace objectstorage
