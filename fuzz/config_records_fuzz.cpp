// The host configuration files as read and saved: a file that reads (a value of the wrong type
// included) must save again, and what it saves must read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/harness.h"
#include "hostkit/configuration/core_config/cf_config_data.h"
#include "hostkit/configuration/core_config/pq_config_data.h"
#include "hostkit/configuration/persistor.h"
#include "hostkit/configuration/raw_map.h"

namespace {

// Read, or read but for a value of the wrong type, which a save keeps as the file holds it.
bool Taken(const support::Error& read) {
  return !read || read.As<hostkit::configuration::MistypedValue>();
}

template <class Data>
void RoundTrip(std::string_view input, Data data, std::string_view what) {
  if (!Taken(data.Unmarshal(input))) return;
  auto saved = data.Marshal();
  if (!saved) fuzz::Broken(what);
  Data again = data;
  if (!Taken(again.Unmarshal(*saved))) fuzz::Broken(what);
  auto resaved = again.Marshal();
  if (!resaved || *resaved != *saved) fuzz::Broken(what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  RoundTrip(input, hostkit::configuration::RawMap(), "config.json key map");
  RoundTrip(input, hostkit::core_config::NewPQConfigData(), "host configuration record");
  RoundTrip(input, hostkit::core_config::NewCFConfigData(), "Cloud Foundry configuration record");
  return 0;
}
