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

// What a record's Unmarshal fails with when it does not take the content at all: not JSON,
// nested too deep, or JSON of another kind than the record. fault says what; offset is the byte
// at fault (npos when not known). A file holding such content is never written over.
class UntakenContent : public support::ErrorInfo {
 public:
  UntakenContent(std::string fault, size_t offset) : fault_(std::move(fault)), offset_(offset) {}
  std::string Text() const override { return fault_; }
  const std::string& fault() const { return fault_; }
  size_t offset() const { return offset_; }

 private:
  std::string fault_;
  size_t offset_;
};

// What a record's Unmarshal fails with when it takes the content but for a value of the wrong
// type for its field (a string where a number belongs, a number that the field cannot hold):
// every other value is set, and that field keeps what it held. key names the value as the file
// writes it ("HTTPTimeout", "Account.GUID", "PluginRepos[1].URL"), what says what it is ("a
// string where a number belongs"), offset is its first byte (npos when not known). The file
// is read, and never written over for it.
class MistypedValue : public support::ErrorInfo {
 public:
  MistypedValue(std::string key, std::string what, size_t offset)
      : key_(std::move(key)), what_(std::move(what)), offset_(offset) {}
  std::string Text() const override { return key_ + " is " + what_; }
  const std::string& key() const { return key_; }
  const std::string& what() const { return what_; }
  size_t offset() const { return offset_; }

 private:
  std::string key_;
  std::string what_;
  size_t offset_;
};

// The warning of a file read but for a value of the wrong type, which takes its field's default
// for the run: "<path>: <key> at line <l>, column <c> is <what>; its default is used." No
// failure: the run goes on, and the file stays as it is.
class DefaultedValueWarning : public support::ErrorInfo {
 public:
  explicit DefaultedValueWarning(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

// A file that was left as it was because its record does not take what it holds: "<path>:
// <fault> at line <l>, column <c>; the file was left as it was" (line and column counted from
// 1, the column in characters).
class KeptFileError : public support::ErrorInfo {
 public:
  explicit KeptFileError(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

// What a save writes, made from the file's content as it stands: changed is the bytes when
// another writer has changed the file since this persistor last read or wrote it, null when it
// has not or when there is no file (missing). nullopt writes nothing. It is asked again, with
// the file as it then stands, when another writer changes the file while the save is written.
using Merge = std::function<support::Result<std::optional<std::string>>(const std::string* changed,
                                                                        bool missing)>;

class Persistor {
 public:
  virtual ~Persistor() = default;
  virtual bool Exists() const = 0;
  // Reads the file into the record. A file that holds nothing but blanks reads as no settings;
  // one whose content the record does not take at all (UntakenContent) is left as it is and
  // fails with a KeptFileError; one it takes but for a value of the wrong type (MistypedValue)
  // is read, with a DefaultedValueWarning. None of them is written: only a missing file is,
  // with the record (and one that the record fails on in any other way).
  virtual support::Error Load(DataInterface& data) = 0;
  virtual support::Error Save(DataInterface& data) = 0;
  // A save that keeps what other writers saved meanwhile: reads the file and writes what merge
  // makes of it, if anything, with no other save of the file in between; when the file changes
  // while the new content is written, nothing is stored and merge is asked again. A merge that
  // fails with UntakenContent leaves the file as it is, with a KeptFileError.
  virtual support::Error Update(const Merge& merge) = 0;
};

// The largest configuration file read. These files hold settings and two tokens of a few
// kilobytes; anything near this size is not one, and is refused rather than held in memory.
inline constexpr size_t kMaxFileBytes = 4u << 20;

// The one persistor: a file on disk, made 0600 in a directory made 0700. Only a regular file
// (through symbolic links) of at most kMaxFileBytes is read; anything else fails the read and
// is never overwritten. Every write replaces the file whole under the lock of its saves; content
// larger than kMaxFileBytes, which no later read would take, is refused and the file kept. A
// write made from what the file held stores nothing if another writer (one that takes no lock,
// as the host tool) changed the file before it is replaced.
class DiskPersistor : public Persistor {
 public:
  explicit DiskPersistor(std::string file_path) : filePath_(std::move(file_path)) {}

  bool Exists() const override;
  support::Error Load(DataInterface& data) override;
  support::Error Save(DataInterface& data) override;
  support::Error Update(const Merge& merge) override;

  const std::string& path() const { return filePath_; }

 private:
  std::optional<support::Error> Take(DataInterface& data, const std::string& bytes);

  std::string filePath_;
  // The file's content as this persistor last read or wrote it; nullopt before that, and after
  // a failed write, whose outcome is not known.
  std::optional<std::string> known_;
};

}  // namespace hostkit::configuration
