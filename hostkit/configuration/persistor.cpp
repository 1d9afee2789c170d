#include "hostkit/configuration/persistor.h"

#include <algorithm>
#include <cerrno>

#include "hostkit/common/file_helpers/file_helpers.h"
#include "support/strings.h"

namespace hostkit::configuration {

namespace fh = hostkit::file_helpers;

namespace {

// How often a save is made again when another writer changes the file while it is written.
// More changes than that within one save are a writer that never stops; the save then fails.
constexpr int kSaveAttempts = 3;

// A file the read refused for what it is, or that the system refused to read: writing the
// record over it would destroy what it holds (a link's target, a user's data) or block.
bool MustNotOverwrite(const support::Error& err) {
  return fh::IsAccessRefused(err) || fh::IsRefusedContent(err);
}

// Content that holds nothing to lose: no byte but blanks (after a byte order mark).
bool IsBlank(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// "line 12, column 1" of the byte at offset, both counted from 1; the column counts characters
// (a byte that is no UTF-8 counts as one), not a byte order mark before the first line.
std::string Place(std::string_view bytes, size_t offset) {
  offset = std::min(offset, bytes.size());
  size_t start = 0;
  if (offset > 0)
    if (size_t newline = bytes.rfind('\n', offset - 1); newline != std::string_view::npos)
      start = newline + 1;
  size_t line = 1;
  for (size_t i = 0; i < start; ++i) line += bytes[i] == '\n';
  if (start == 0 && offset >= 3 && bytes.starts_with("\xEF\xBB\xBF")) start = 3;
  size_t column = 1;
  for (unsigned char c : support::SanitizeUtf8(bytes.substr(start, offset - start)))
    column += (c & 0xC0) != 0x80;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The error of a file whose content the record does not take at all, which is kept as it is;
// empty for any other error, and for a file that holds nothing.
support::Error Kept(const std::string& path, std::string_view bytes, const support::Error& err) {
  const auto* untaken = err.As<UntakenContent>();
  if (!untaken || IsBlank(bytes)) return {};
  std::string text = path + ": " + untaken->fault();
  if (untaken->offset() != std::string_view::npos) text += " at " + Place(bytes, untaken->offset());
  return support::Error::Make<KeptFileError>(text + "; the file was left as it was");
}

// Writes under the lock held and notes what the file now holds. Content that the next read
// would refuse as too large is not written: the file would stop every later run.
support::Error WriteLocked(const fh::SaveLock& lock, const support::Result<std::string>& bytes,
                           std::optional<std::string>& known, const fh::AsRead* as_read) {
  if (!bytes) return bytes.error();
  if (bytes->size() > kMaxFileBytes)
    return support::Error::Make<fh::PathError>(
        "save", lock.path(), EFBIG,
        "the new content is larger than the " + std::to_string(kMaxFileBytes >> 20) +
            " MiB that are read, so the file was left as it was");
  support::Error err = fh::WriteFile(lock, *bytes, 0600, as_read);
  if (err) {
    known.reset();
  } else {
    known = *bytes;
  }
  return err;
}

// What a save read under the lock, which the file must still hold when it is replaced.
fh::AsRead Found(const support::Result<std::string>& bytes) {
  return bytes ? fh::AsRead{false, *bytes} : fh::AsRead{true, {}};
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
  if (bytes)
    if (support::Error kept = Kept(filePath_, *bytes, err)) return kept;

  // Missing, empty or taken in part: replaced by the record, unless a save elsewhere made it
  // meanwhile.
  for (int attempt = 1;; ++attempt) {
    auto lock = fh::SaveLock::Acquire(filePath_);
    if (!lock) return lock.error();
    auto again = fh::ReadRegularFile(filePath_, kMaxFileBytes);
    if (again) {
      if (!(bytes && *again == *bytes)) {
        support::Error now = data.Unmarshal(*again);
        if (!now) {
          known_ = std::move(*again);
          return {};
        }
        if (support::Error kept = Kept(filePath_, *again, now)) return kept;
      }
    } else if (MustNotOverwrite(again.error())) {
      return again.error();
    }
    // A file that could not be read for another reason is written as before, unchecked.
    const fh::AsRead found = Found(again);
    const bool checked = again || fh::IsMissing(again.error());
    err = WriteLocked(*lock, data.Marshal(), known_, checked ? &found : nullptr);
    if (!fh::IsChangedMeanwhile(err) || attempt == kSaveAttempts) return err;
    bytes = std::move(again);
  }
}

support::Error DiskPersistor::Save(DataInterface& data) {
  auto bytes = data.Marshal();
  if (!bytes) return bytes.error();  // no file touched
  auto lock = fh::SaveLock::Acquire(filePath_);
  if (!lock) return lock.error();
  return WriteLocked(*lock, bytes, known_, nullptr);
}

support::Error DiskPersistor::Update(const Merge& merge) {
  for (int attempt = 1;; ++attempt) {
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
    if (!merged) {
      if (bytes)
        if (support::Error kept = Kept(filePath_, *bytes, merged.error())) return kept;
      return merged.error();
    }
    if (!*merged) return {};  // nothing to write: the file and what is known of it stay
    const fh::AsRead found = Found(bytes);
    support::Error err = WriteLocked(*lock, std::move(**merged), known_, &found);
    if (!fh::IsChangedMeanwhile(err) || attempt == kSaveAttempts) return err;
  }
}

}  // namespace hostkit::configuration
