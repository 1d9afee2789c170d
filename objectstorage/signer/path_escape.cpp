/*
 * Delegates to UriEscape, whose flag is the negation of encode_sep: true keeps "/".
 */
#include "objectstorage/signer/path_escape.h"

#include "support/strings.h"

namespace objectstorage {

std::string EscapePath(std::string_view path, bool encode_sep) {
  return support::UriEscape(path, !encode_sep);
}

}  // namespace objectstorage
