// File-system helpers of the kit's configuration files: existence, directories made with
// permissions, bounded whole-file reads, a lock over the saves of one file, and whole-file
// writes that leave the old content or the new one, never less.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "support/error.h"

namespace hostkit::file_helpers {

// A failed operating-system call on a path; its text is "<op> <path>: <reason>".
// A reason given replaces the operating system's text of the errno.
class PathError : public support::ErrorInfo {
 public:
  PathError(std::string op, std::string path, int err, std::string reason = {})
      : op_(std::move(op)), path_(std::move(path)), errno_(err), reason_(std::move(reason)) {}
  std::string Text() const override;
  const std::string& op() const { return op_; }
  const std::string& path() const { return path_; }
  int err() const { return errno_; }

 private:
  std::string op_;
  std::string path_;
  int errno_;
  std::string reason_;
};

// True when the error is the operating system refusing access (EACCES or EPERM).
bool IsAccessRefused(const support::Error& err);
// True when the error is a path that does not exist (ENOENT), a dangling link included.
bool IsMissing(const support::Error& err);
// True when ReadRegularFile refused the file for what it is: not a regular file, or too large.
bool IsRefusedContent(const support::Error& err);
// True when a save stored nothing because the file no longer held what it had read (WriteFile).
bool IsChangedMeanwhile(const support::Error& err);

// True when the path's attributes can be read (a file, a directory, anything); false on any
// error, a missing path or a dangling link included.
bool FileExists(const std::string& path);

// The directory part of a path ("." when it has none), cleaned.
std::string DirName(std::string_view path);

// Makes the directory and every missing parent with the mode (through the umask); an
// existing directory is left as it is.
support::Error MkdirAll(const std::string& path, mode_t mode);

// The whole file. One larger than max_bytes fails with "read <path>: file too large" without
// being read whole: a regular file by its size, anything else (a pipe, a device) once more
// than max_bytes have come.
support::Result<std::string> ReadFile(const std::string& path, size_t max_bytes = SIZE_MAX);

// The whole of a regular file, symbolic links followed, of at most max_bytes. Anything else
// fails without a byte being read: a directory, a pipe or a device with "read <path>: not a
// regular file" (opening never waits for a pipe's writer), a larger file with "read <path>:
// file too large (more than <max_bytes>)".
support::Result<std::string> ReadRegularFile(const std::string& path, size_t max_bytes);

// An advisory lock over the saves of one file, among the processes that take it: held from
// Acquire to destruction. Symbolic links are followed to the file they name (which need not
// exist); the lock is taken on the directory that holds that file, so that every save of the
// file locks the same inode whichever way it names it, and no file of the lock's own is made
// beside it. Saves of other files in that directory wait for it too. Nothing found under a
// file's name can make the lock wait: only the directory is opened, and without blocking.
// A directory that may be entered and written but not read (mode 0300) cannot be opened to
// lock it: there the lock is taken on the file itself, as it is when the lock is taken (saves
// replace it, so a lock on a file that a save has replaced meanwhile is taken again on the new
// one), and there is nothing to lock while no file exists (a new file is only ever linked in
// where none is, see WriteFile).
class SaveLock {
 public:
  // Waits at most 10 seconds for another save.
  static support::Result<SaveLock> Acquire(const std::string& path);
  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&&) = delete;
  ~SaveLock();

  const std::string& path() const { return path_; }      // as given
  const std::string& target() const { return target_; }  // with every link followed

 private:
  SaveLock(int fd, std::string path, std::string target)
      : fd_(fd), path_(std::move(path)), target_(std::move(target)) {}
  int fd_;
  std::string path_;
  std::string target_;
};

// Replaces the file under the lock with the bytes as its whole content; a kill at any moment
// leaves the old content or the new one. The bytes go to an unnamed file in the target's
// directory, flushed to disk, and are linked in under the name when the file is new, or under
// a temporary name renamed over it; a hard link's other names keep the old content. The
// temporary name is "." + the file's name + ".tmp"; when something that is not a regular file
// stands there (a pipe, a directory, a link), it is left alone and the save takes a name of
// this process's own instead. A new
// file gets the mode (through the umask); an existing file keeps its mode (and owner, where
// allowed). Content past the file size limit (ulimit -f) fails the save ("file too large")
// rather than ending the process. Nothing is rewritten in place: a target that is not a regular
// file, a directory that takes no new file and a file that cannot be renamed over (a mount point)
// fail, and the file stays as it was.
//
// With as_read, the save is made from what it read of the file under the lock: a writer that
// takes no lock (the host tool) may change the file meanwhile. Just before the new content
// takes the file's place, the file is read again; when it no longer holds what was read (or a
// file stands where there was none, or none where there was one), the new content is dropped,
// the file is left as that writer made it, and the save fails with an error that
// IsChangedMeanwhile tells.
struct AsRead {
  bool missing = false;    // there was no file
  std::string_view bytes;  // else its content
};
support::Error WriteFile(const SaveLock& lock, std::string_view data, mode_t mode,
                         const AsRead* as_read = nullptr);
// Takes the file's lock and writes as above.
support::Error WriteFile(const std::string& path, std::string_view data, mode_t mode);

// Removes what a save killed before its end may have left beside the file: its temporary
// file, which holds the new content; and the empty lock file that earlier versions kept beside
// it, when none of them holds it. Three file lookups when there is nothing to remove; run at
// the first read of a configuration file so that no copy of a token outlives the next command.
void RemoveLeftovers(const std::string& path);

// Seams for tests. The hook runs in every save once the new content is on disk, just before
// the file is checked and replaced (what it does to the file is what another writer does at
// that moment); an empty function removes it. The wait is SaveLock::Acquire's.
void SetBeforeReplaceHookForTest(std::function<void()> hook);
void SetLockWaitForTest(std::chrono::milliseconds wait);

}  // namespace hostkit::file_helpers
