// The S3 error document and its decoder: the root element "Error" with the texts of its
// children "Code" and "Message", decoded from a stream that may carry anything after the root.
#pragma once

#include <cstddef>
#include <string>

#include "objectstorage/streams.h"
#include "support/error.h"

namespace objectstorage::s3err {

// An element's name: the namespace (empty when none is in scope) and the local name.
struct ElementName {
  std::string Space;
  std::string Local;
};

struct xmlErrorResponse {
  ElementName XMLName;  // the root as decoded; its local name is always "Error"
  std::string Code;
  std::string Message;
};

// The most bytes the decoder takes from the stream before it gives up on the document.
inline constexpr size_t kMaxErrorDocumentBytes = 1 << 20;

// Decodes the first element of the stream into the target; declarations, comments and
// blank text before it are skipped and everything after its end is left unread. An empty
// stream (or one with no element) is no error and leaves the target as it was. Any other
// failure is an UnmarshalError ("failed to unmarshal error message") that carries the
// decoder's error and every byte taken from the stream.
support::Error UnmarshalXMLError(xmlErrorResponse& target, Reader& stream);

}  // namespace objectstorage::s3err
