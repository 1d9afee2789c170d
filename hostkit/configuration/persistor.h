// A store for one JSON record file and what it reads into and writes from.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "support/error.h"

namespace hostkit::configuration {

// A record that encodes and decodes itself; each owns its encoding.
class DataInterface {
 public:
  virtual ~DataInterface() = default;
  virtual support::Result<std::string> Marshal() = 0;
  virtual support::Error Unmarshal(std::string_view bytes) = 0;
};

// What a save writes, made from the file's content as it stands: changed is the bytes when
// another writer has changed the file since this persistor last read or wrote it, null when it
// has not or when there is no file (missing). nullopt writes nothing.
using Merge = std::function<support::Result<std::optional<std::string>>(const std::string* changed,
                                                                        bool missing)>;

class Persistor {
 public:
  virtual ~Persistor() = default;
  virtual bool Exists() const = 0;
  // Reads the file into the record; a missing or undecodable file is replaced by the record.
  virtual support::Error Load(DataInterface& data) = 0;
  virtual support::Error Save(DataInterface& data) = 0;
  // A save that keeps what other writers saved meanwhile: reads the file and writes what merge
  // makes of it, if anything, with no other save of the file in between.
  virtual support::Error Update(const Merge& merge) = 0;
};

// The largest configuration file read. These files hold settings and two tokens of a few
// kilobytes; anything near this size is not one, and is refused rather than held in memory.
inline constexpr size_t kMaxFileBytes = 4u << 20;

// The one persistor: a file on disk, made 0600 in a directory made 0700. Only a regular file
// (through symbolic links) of at most kMaxFileBytes is read; anything else fails the read and
// is never overwritten. Every write replaces the file whole under the lock of its saves; content
// larger than kMaxFileBytes, which no later read would take, is refused and the file kept.
class DiskPersistor : public Persistor {
 public:
  explicit DiskPersistor(std::string file_path) : filePath_(std::move(file_path)) {}

  bool Exists() const override;
  support::Error Load(DataInterface& data) override;
  support::Error Save(DataInterface& data) override;
  support::Error Update(const Merge& merge) override;

  const std::string& path() const { return filePath_; }

 private:
  std::string filePath_;
  // The file's content as this persistor last read or wrote it; nullopt before that, and after
  // a failed write, whose outcome is not known.
  std::optional<std::string> known_;
};

}  // namespace hostkit::configuration
