// The Terraform variable file reader over any file content.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/harness.h"
#include "utils/var_files.h"

namespace {

const std::string& FilePath() { return fuzz::ScratchFile(".tfvars"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitOutput();
  (void)FilePath();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // The inner scope closes the stream, flushing the bytes before ReadVarFiles opens the file.
    std::ofstream file(FilePath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fuzz::BufferUI ui;
  utils::VarFileLines got = utils::ReadVarFiles({FilePath()}, *ui.ui);
  // An error result must come with no lines.
  if (got.error && !got.lines.empty()) fuzz::Broken("lines handed back with an error");
  return 0;
}
