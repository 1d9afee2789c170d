// The claims of stored access tokens: any text, well formed or not, reads without harm.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hostkit/configuration/core_config/token_info.h"
#include "utils/token.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  (void)hostkit::core_config::NewIAMTokenInfo(token);
  (void)hostkit::core_config::NewUAATokenInfo(token);
  (void)utils::TrimBearer(token);
  (void)utils::IsTokenExpired(token, 1700000000);
  return 0;
}
