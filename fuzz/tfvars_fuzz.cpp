// The Terraform variable file reader over any file content.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/harness.h"
#include "utils/var_files.h"

namespace {

std::string& FilePath() {
  static std::string path;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitOutput();
  const char* tmp = std::getenv("TMPDIR");
  FilePath() = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-fuzz-" +
               std::to_string(::getpid()) + ".tfvars";
  std::atexit([] { ::unlink(FilePath().c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream file(FilePath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fuzz::BufferUI ui;
  utils::VarFileLines got = utils::ReadVarFiles({FilePath()}, *ui.ui);
  if (got.error && !got.lines.empty()) fuzz::Broken("lines handed back with an error");
  return 0;
}
