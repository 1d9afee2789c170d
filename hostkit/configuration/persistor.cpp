#include "hostkit/configuration/persistor.h"

#include <cerrno>

#include "hostkit/common/file_helpers/file_helpers.h"

namespace hostkit::configuration {

namespace fh = hostkit::file_helpers;

namespace {

// A file the read refused for what it is, or that the system refused to read: writing the
// record over it would destroy what it holds (a link's target, a user's data) or block.
bool MustNotOverwrite(const support::Error& err) {
  return fh::IsAccessRefused(err) || fh::IsRefusedContent(err);
}

// Writes under the lock held and notes what the file now holds. Content that the next read
// would refuse as too large is not written: the file would stop every later run.
support::Error WriteLocked(const fh::SaveLock& lock, const support::Result<std::string>& bytes,
                           std::optional<std::string>& known) {
  if (!bytes) return bytes.error();
  if (bytes->size() > kMaxFileBytes)
    return support::Error::Make<fh::PathError>(
        "save", lock.path(), EFBIG,
        "the new content is larger than the " + std::to_string(kMaxFileBytes >> 20) +
            " MiB that are read, so the file was left as it was");
  support::Error err = fh::WriteFile(lock, *bytes, 0600);
  if (err) {
    known.reset();
  } else {
    known = *bytes;
  }
  return err;
}

}  // namespace

bool DiskPersistor::Exists() const { return fh::FileExists(filePath_); }

support::Error DiskPersistor::Load(DataInterface& data) {
  support::Error err = fh::MkdirAll(fh::DirName(filePath_), 0700);
  support::Result<std::string> bytes = support::Fail(err);
  if (!err) {
    fh::RemoveLeftovers(filePath_);
    bytes = fh::ReadRegularFile(filePath_, kMaxFileBytes);
    err = bytes ? data.Unmarshal(*bytes) : bytes.error();
  }
  if (!err) {
    known_ = std::move(*bytes);
    return {};
  }
  if (MustNotOverwrite(err)) return err;

  // Missing or undecodable: replaced by the record, unless a save elsewhere made it meanwhile.
  auto lock = fh::SaveLock::Acquire(filePath_);
  if (!lock) return lock.error();
  auto again = fh::ReadRegularFile(filePath_, kMaxFileBytes);
  if (again) {
    if (!(bytes && *again == *bytes) && !data.Unmarshal(*again)) {
      known_ = std::move(*again);
      return {};
    }
  } else if (MustNotOverwrite(again.error())) {
    return again.error();
  }
  return WriteLocked(*lock, data.Marshal(), known_);
}

support::Error DiskPersistor::Save(DataInterface& data) {
  auto bytes = data.Marshal();
  if (!bytes) return bytes.error();  // no file touched
  auto lock = fh::SaveLock::Acquire(filePath_);
  if (!lock) return lock.error();
  return WriteLocked(*lock, bytes, known_);
}

support::Error DiskPersistor::Update(const Merge& merge) {
  auto lock = fh::SaveLock::Acquire(filePath_);
  if (!lock) return lock.error();
  auto bytes = fh::ReadRegularFile(filePath_, kMaxFileBytes);
  const std::string* changed = nullptr;
  if (bytes) {
    if (!known_ || *bytes != *known_) changed = &*bytes;
  } else if (!fh::IsMissing(bytes.error())) {
    return bytes.error();  // nothing is written over what cannot be read now
  }
  auto merged = merge(changed, !bytes);
  if (!merged) return merged.error();
  if (!*merged) return {};  // nothing to write: the file and what is known of it stay
  return WriteLocked(*lock, std::move(**merged), known_);
}

}  // namespace hostkit::configuration
