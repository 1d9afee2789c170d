#include "hostkit/configuration/persistor.h"

#include <algorithm>
#include <cerrno>

#include "hostkit/common/file_helpers/file_helpers.h"
#include "hostkit/terminal/visible_text.h"
#include "support/json_reader.h"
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
  if (start == 0 && offset >= support::json::kByteOrderMark.size() &&
      bytes.starts_with(support::json::kByteOrderMark))
    start = support::json::kByteOrderMark.size();
  size_t column = 1;
  for (unsigned char c : support::SanitizeUtf8(bytes.substr(start, offset - start)))
    column += (c & 0xC0) != 0x80;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The error of a file whose content the record does not take at all, which is kept as it is;
// empty for any other error. The path is shown as one line.
support::Error Kept(const std::string& path, std::string_view bytes, const support::Error& err) {
  const auto* untaken = err.As<UntakenContent>();
  if (!untaken) return {};
  std::string text = terminal::VisibleLine(path) + ": " + untaken->fault();
  if (untaken->offset() != std::string_view::npos) text += " at " + Place(bytes, untaken->offset());
  return support::Error::Make<KeptFileError>(text + "; the file was left as it was");
}

// The warning of a file read but for a value of the wrong type. The path and the key, each one
// line, are shown so: a line break in either would start a line that reads as the program's own.
support::Error Defaulted(const std::string& path, std::string_view bytes,
                         const MistypedValue& mistyped) {
  std::string text = terminal::VisibleLine(path) + ": " + terminal::VisibleLine(mistyped.key());
  if (mistyped.offset() != std::string_view::npos) text += " at " + Place(bytes, mistyped.offset());
  return support::Error::Make<DefaultedValueWarning>(text + " is " + mistyped.what() +
                                                     "; its default is used.");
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

// What the record makes of the file's bytes: no error, or the warning of a value of the wrong
// type, when it takes them (they are then what is known of the file); a KeptFileError when it
// does not take them at all; nullopt for a failure of another kind, a content to replace.
std::optional<support::Error> DiskPersistor::Take(DataInterface& data, const std::string& bytes) {
  support::Error err = data.Unmarshal(bytes);
  if (err.As<UntakenContent>()) return Kept(filePath_, bytes, err);
  const auto* mistyped = err.As<MistypedValue>();
  if (err && !mistyped) return std::nullopt;
  known_ = bytes;
  if (mistyped) return Defaulted(filePath_, bytes, *mistyped);
  return support::Error();
}

support::Error DiskPersistor::Load(DataInterface& data) {
  support::Error err = fh::MkdirAll(fh::DirName(filePath_), 0700);
  support::Result<std::string> bytes = support::Fail(err);
  if (!err) {
    fh::RemoveLeftovers(filePath_);
    bytes = fh::ReadRegularFile(filePath_, kMaxFileBytes);
  }
  if (bytes) {
    if (auto read = Take(data, *bytes)) return std::move(*read);
  } else if (MustNotOverwrite(bytes.error())) {
    return bytes.error();
  }

  // Missing, or read but failed by the record in a way none of the above is: the record goes in
  // its place, as a save of it would, unless another writer made the file meanwhile, which is
  // then read instead. A file that cannot be read is not written over (Update).
  std::optional<support::Error> read_instead;
  err =
      Update([&](const std::string* changed, bool) -> support::Result<std::optional<std::string>> {
        read_instead.reset();
        if (changed && !(bytes && *changed == *bytes))
          if ((read_instead = Take(data, *changed))) return std::nullopt;
        auto record = data.Marshal();
        if (!record) return support::Fail(record.error());
        return std::optional<std::string>(std::move(*record));
      });
  if (read_instead) return std::move(*read_instead);
  return err;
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
