#include "hostkit/configuration/persistor.h"

#include "hostkit/common/file_helpers/file_helpers.h"

namespace hostkit::configuration {

namespace fh = hostkit::file_helpers;

bool DiskPersistor::Exists() const { return fh::FileExists(filePath_); }

support::Error DiskPersistor::read(DataInterface& data) const {
  if (support::Error err = fh::MkdirAll(fh::DirName(filePath_), 0700)) return err;
  auto bytes = fh::ReadFile(filePath_);
  if (!bytes) return bytes.error();
  return data.Unmarshal(*bytes);
}

support::Error DiskPersistor::Load(DataInterface& data) {
  support::Error err = read(data);
  if (!err) return {};
  // A refused file is never overwritten: it is someone else's to fix.
  if (fh::IsAccessRefused(err)) return err;
  return Save(data);
}

support::Error DiskPersistor::Save(DataInterface& data) {
  auto bytes = data.Marshal();
  if (!bytes) return bytes.error();
  return fh::WriteFile(filePath_, *bytes, 0600);
}

}  // namespace hostkit::configuration
