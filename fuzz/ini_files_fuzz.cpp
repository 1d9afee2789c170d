// The INI-style texts the program reads: the service credentials file (NAME=value lines, read
// through KORVO_CREDENTIALS_FILE and applied to a service), and an inventory's INI file, which
// is taken whole and must reach the request's JSON unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/base_service.h"
#include "core/service_config.h"
#include "fuzz/harness.h"
#include "support/json.h"
#include "support/strings.h"
#include "utils/file_readers.h"
#include "vantrel/models_v2.h"

namespace {

constexpr std::string_view kService = "fuzz-svc";  // its lines start with FUZZ_SVC_

const std::string& FilePath() { return fuzz::ScratchFile(".ini"); }

void WriteFile(std::string_view text) {
  std::ofstream file(FilePath(), std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void Credentials() {
  auto found = core::getServiceProperties(kService);
  if (!found) fuzz::Broken("a named service's properties failed");
  if (*found) {
    if ((*found)->empty()) fuzz::Broken("properties found but none there");
    for (const auto& [name, value] : **found) {
      if (name.empty()) fuzz::Broken("a property without a name");
      if (support::TrimSpace(value) != value) fuzz::Broken("a property value keeps its blanks");
    }
  }
  core::BaseService service;
  service.Options = std::make_shared<core::ServiceOptions>();
  (void)service.ConfigureService(std::string(kService));
}

void Inventory(std::string_view text) {
  auto read = utils::ReadStringFromFile(FilePath());
  if (!read) fuzz::Broken("a readable INI file failed to read");
  if (*read != text) fuzz::Broken("the INI text read differs from the file");
  vantrel::InventoryResourceDefinition sent;
  sent.Name = "inv";
  sent.InventoriesIni = *read;
  support::Error err;
  const std::string body = support::json::Encode(sent, {}, &err);
  if (err) fuzz::Broken("an INI text did not encode");
  vantrel::InventoryResourceDefinition got;
  if (support::json::Decode(body, got)) fuzz::Broken("the request body does not decode");
  // JSON carries text: invalid UTF-8 arrives repaired, all else exactly.
  if (got.InventoriesIni != support::SanitizeUtf8(text))
    fuzz::Broken("the INI text changed on the way");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitOutput();
  ::setenv("KORVO_CREDENTIALS_FILE", FilePath().c_str(), 1);
  ::unsetenv("VCAP_SERVICES");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  WriteFile(text);
  Credentials();
  Inventory(text);
  return 0;
}
