// Libraries loaded at run time, on first use, so that a run that never needs them neither maps
// nor relocates them (libcurl for HTTP, libcrypto for digests).
#pragma once

#include <dlfcn.h>

namespace support {

// Sets f to the library's function of that name; false when it has none.
template <class F>
bool LoadSymbol(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

}  // namespace support
