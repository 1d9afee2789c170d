/*
 * Fills buffers from the system's getrandom call, looping until the whole buffer is filled.
 */
#include "objectstorage/protocol/rand_reader.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace objectstorage::protocol {

namespace {

class SystemRandom : public Reader {
 public:
  ReadResult Read(std::span<char> buf) override {
    size_t got = 0;
    while (got < buf.size()) {
      // Flags 0 reads from the urandom pool, which blocks only until that pool is first
      // initialized.
      const ssize_t n = getrandom(buf.data() + got, buf.size() - got, 0);
      if (n < 0) {
        // An interrupted call is simply repeated.
        if (errno == EINTR) continue;
        // A failure still reports how many bytes were filled before it.
        return {got, support::Error::New(std::string("random source: ") + std::strerror(errno))};
      }
      got += static_cast<size_t>(n);
    }
    return {got, {}};
  }
};

}  // namespace

Reader& RandReader() {
  // Built once, on first call, and shared by every caller after that.
  static SystemRandom source;
  return source;
}

}  // namespace objectstorage::protocol
