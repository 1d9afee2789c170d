// Payload files decoded into the records the commands send: a payload that decodes encodes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "support/json.h"
#include "utils/file_readers.h"
#include "vantrel/models_v1.h"

namespace {

// Decodes the input from a stream into a default T. A failed decode ends the case; a record that
// did decode is encoded again, with the result and error discarded. So only a crash or sanitizer
// report counts as a failure.
template <class T>
void Decode(const std::string& input) {
  std::istringstream reader(input);
  T record{};
  if (utils::UnmarshalReader(reader, record)) return;
  support::Error err;
  (void)support::json::Encode(record, {}, &err);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  Decode<vantrel::WorkspaceCreateRequest>(input);
  Decode<vantrel::WorkspaceUpdateRequest>(input);
  // The generic JSON document tree goes through the same decode-then-encode path.
  Decode<support::json::Value>(input);
  return 0;
}
