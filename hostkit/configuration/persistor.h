// A store for one JSON record file and what it reads into and writes from.
#pragma once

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

class Persistor {
 public:
  virtual ~Persistor() = default;
  virtual bool Exists() const = 0;
  // Reads the file into the record; a missing or undecodable file is replaced by the record.
  virtual support::Error Load(DataInterface& data) = 0;
  virtual support::Error Save(DataInterface& data) = 0;
};

// The one persistor: a file on disk, made 0600 in a directory made 0700.
class DiskPersistor : public Persistor {
 public:
  explicit DiskPersistor(std::string file_path) : filePath_(std::move(file_path)) {}

  bool Exists() const override;
  support::Error Load(DataInterface& data) override;
  support::Error Save(DataInterface& data) override;

  const std::string& path() const { return filePath_; }

 private:
  support::Error read(DataInterface& data) const;

  std::string filePath_;
};

}  // namespace hostkit::configuration
