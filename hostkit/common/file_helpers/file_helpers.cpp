#include "hostkit/common/file_helpers/file_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "hostkit/terminal/visible_text.h"
#include "support/file_size_signal.h"

namespace hostkit::file_helpers {
namespace {

// How long a save waits for another save in the same directory; a save holds the lock for
// milliseconds, so only a stopped process holds it this long. Tests shorten it.
std::chrono::milliseconds& LockWait() {
  static std::chrono::milliseconds wait = std::chrono::seconds(10);
  return wait;
}

std::function<void()>& BeforeReplaceHook() {
  static std::function<void()> hook;
  return hook;
}

// The wait as the lock's error says it: "10 seconds".
std::string WaitText() {
  const auto ms = LockWait().count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
  return std::to_string(ms) + " ms";
}

support::Error Fail(std::string op, const std::string& path, int err, std::string reason = {}) {
  return support::Error::Make<PathError>(std::move(op), path, err, std::move(reason));
}

// The operating system's text of an errno: "Permission denied" reads "permission denied";
// "I/O error" stays as it is.
std::string Reason(int err) {
  std::string reason = std::strerror(err);
  if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
      std::islower(static_cast<unsigned char>(reason[1])))
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

bool IsRefusal(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// A save that would need a new file in a directory that takes none. Rewriting the file in
// place instead would leave it empty or half written if the process were killed meanwhile.
support::Error NoNewFile(const std::string& path, const std::string& dir, int err) {
  return Fail("save", path, err,
              "no new file can be made in " + terminal::VisibleLine(dir) + " (" + Reason(err) +
                  "), so the file was left as it was");
}

// The save that found the file changed by another writer just before it would replace it.
support::Error ChangedMeanwhile(const std::string& path) {
  return Fail("save", path, EAGAIN,
              "another program changed the file while it was saved, so it was left as that "
              "program made it");
}

// Whether the file still holds what the save read of it: the same bytes, or still no file.
bool StillAsRead(const std::string& target, const AsRead& as_read) {
  if (as_read.missing) {
    struct stat st;
    return ::lstat(target.c_str(), &st) != 0 && errno == ENOENT;
  }
  auto now = ReadRegularFile(target, as_read.bytes.size());
  return now && *now == as_read.bytes;
}

// Writes all bytes, going on after short writes and interruptions; returns 0 or an errno.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

std::string BaseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Beside(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// The one temporary name of a file's saves: saves hold the file's lock while it exists, so
// one found by the holder of the lock is a killed save's.
std::string TempPath(const std::string& target) {
  return Beside(DirName(target), "." + BaseName(target) + ".tmp");
}

// A temporary name of this process's own, for when the one name is taken by something that is
// not a killed save's file: ".<name>.tmp-<pid>-<n>-<time>", removed by RemoveOldTempFiles
// once this process has ended.
std::string UniqueTempPath(const std::string& target) {
  static std::atomic<unsigned> made{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return Beside(DirName(target), "." + BaseName(target) + ".tmp-" + std::to_string(::getpid()) +
                                     "-" + std::to_string(made++) + "-" + std::to_string(now));
}

// The temporary name of a save under the lock: the one name, after a killed save's file there
// is removed; anything else there (a pipe, a directory, a link) is not this program's to
// remove, and the save takes a name of its own beside it.
std::string FreeTempPath(const std::string& target) {
  const std::string tmp = TempPath(target);
  struct stat st;
  if (::lstat(tmp.c_str(), &st) != 0) return tmp;
  if (S_ISREG(st.st_mode) && ::unlink(tmp.c_str()) == 0) return tmp;
  return UniqueTempPath(target);
}

// The lock file of earlier versions, which took the lock on a file of its own beside the file.
std::string OldLockPath(const std::string& target) {
  return Beside(DirName(target), "." + BaseName(target) + ".lock");
}

// Removes an earlier version's lock file when it is what that version made (an empty regular
// file) and no process of that version holds it; anything else under the name is left as it
// is. Opened without following a link and without waiting for a pipe's writer.
void RemoveOldLockFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0)
    ::unlink(path.c_str());
  ::close(fd);
}

// Follows symbolic links to the path of the file they name, which need not exist (a dangling
// link names the file a save makes). Errors read as an open of the path would.
support::Result<std::string> ResolveLinks(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno == ENOENT) return p;
      return support::Fail(Fail("open", path, errno));
    }
    if (!S_ISLNK(st.st_mode)) return p;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
    if (n < 0) return support::Fail(Fail("open", path, errno));
    if (static_cast<size_t>(n) == sizeof buf)
      return support::Fail(Fail("open", path, ENAMETOOLONG));
    std::string link(buf, static_cast<size_t>(n));
    p = link.starts_with('/') ? link : Beside(DirName(p), link);
  }
  return support::Fail(Fail("open", path, ELOOP));
}

// Temporary files named ".<name>.tmp-<pid>-...", of an earlier way of saving and of saves that
// found the one temporary name taken, left by killed saves: removed when their writer no
// longer runs.
void RemoveOldTempFiles(const std::string& dir, const std::string& base) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::string prefix = "." + base + ".tmp-";
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (!name.starts_with(prefix)) continue;
    std::string_view rest = name.substr(prefix.size());
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || end == rest.data() || *end != '-' || pid <= 0 || pid == ::getpid())
      continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlink(Beside(dir, std::string(name)).c_str());
  }
  ::closedir(d);
}

void SyncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the data itself is already on disk
  ::close(fd);
}

// The attributes of the file being replaced, which its replacement takes over.
struct Existing {
  bool exists = false;
  struct stat st {};
};

// Gives the new file the old one's mode and owner, writes the bytes and flushes them to disk;
// returns 0 or an errno.
int Fill(int fd, const Existing& old, std::string_view data) {
  if (old.exists) {
    if (::fchmod(fd, old.st.st_mode & 07777) != 0) return errno;
    if (old.st.st_uid != ::geteuid() || old.st.st_gid != ::getegid())
      (void)!::fchown(fd, old.st.st_uid, old.st.st_gid);  // keeps the owner where allowed
  }
  if (int err = WriteAll(fd, data)) return err;
  if (::fsync(fd) != 0) return errno;
  return 0;
}

// Renames the complete temporary file over the target, if the target is still as read.
support::Error Replace(const std::string& tmp, const SaveLock& lock, const AsRead* as_read) {
  if (const auto& hook = BeforeReplaceHook()) hook();
  if (as_read && !StillAsRead(lock.target(), *as_read)) {
    ::unlink(tmp.c_str());
    return ChangedMeanwhile(lock.path());
  }
  if (::rename(tmp.c_str(), lock.target().c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return Fail("save", lock.path(), err,
                "it cannot be replaced (" + Reason(err) + "), so it was left as it was");
  }
  SyncDir(DirName(lock.target()));
  return {};
}

// Gives an unnamed file a name; returns 0 or an errno.
int LinkUnnamed(int fd, const std::string& dest) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, dest.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  int err = errno;
  if (err != ENOENT) return err;
  // No /proc: the descriptor itself, which takes a privilege this process may have.
  if (::linkat(fd, "", AT_FDCWD, dest.c_str(), AT_EMPTY_PATH) == 0) return 0;
  return errno;
}

// The file never has a name before it is complete: a kill leaves nothing behind but, in the
// instant between the link and the rename, the complete new file under the temporary name.
// nullopt when the unnamed file cannot be given a name here.
std::optional<support::Error> WriteUnnamed(int fd, const SaveLock& lock, const Existing& old,
                                           std::string_view data, const AsRead* as_read) {
  if (int err = Fill(fd, old, data)) {
    ::close(fd);
    return Fail("write", lock.path(), err);
  }
  if (!old.exists) {
    if (const auto& hook = BeforeReplaceHook()) hook();
    int err = LinkUnnamed(fd, lock.target());
    if (err == 0) {
      ::close(fd);
      SyncDir(DirName(lock.target()));
      return support::Error();
    }
    if (err != EEXIST) {
      ::close(fd);
      return std::nullopt;
    }
    // Made meanwhile by a writer that does not take the lock: kept when the save was made from
    // its absence, else replaced as any existing file.
    if (as_read) {
      ::close(fd);
      return ChangedMeanwhile(lock.path());
    }
  }
  std::string tmp = FreeTempPath(lock.target());
  int err = LinkUnnamed(fd, tmp);
  if (err == EEXIST) {  // made meanwhile by a writer that does not take the lock
    tmp = UniqueTempPath(lock.target());
    err = LinkUnnamed(fd, tmp);
  }
  ::close(fd);
  if (err != 0) return std::nullopt;
  return Replace(tmp, lock, as_read);
}

// Where the file system has no unnamed files: a named temporary file, removed if the write
// fails, and by the next read or save if the process is killed.
support::Error WriteNamed(const SaveLock& lock, const Existing& old, std::string_view data,
                          mode_t mode, const AsRead* as_read) {
  std::string tmp = FreeTempPath(lock.target());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0 && errno == EEXIST) {
    tmp = UniqueTempPath(lock.target());
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  }
  if (fd < 0) {
    int err = errno;
    if (IsRefusal(err)) return NoNewFile(lock.path(), DirName(lock.target()), err);
    if (err == EEXIST) return Fail("open", tmp, err);  // what stands in the way, by its name
    return Fail("open", lock.path(), err);
  }
  int err = Fill(fd, old, data);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return Fail("write", lock.path(), err);
  }
  return Replace(tmp, lock, as_read);
}

}  // namespace

std::string PathError::Text() const {
  // The path is one line of what the host or the user named: a line break in it must not start
  // a line that reads as the program's own.
  return op_ + " " + terminal::VisibleLine(path_) + ": " +
         (reason_.empty() ? Reason(errno_) : reason_);
}

bool IsAccessRefused(const support::Error& err) {
  const PathError* pe = err.As<PathError>();
  return pe && (pe->err() == EACCES || pe->err() == EPERM);
}

bool IsMissing(const support::Error& err) {
  const PathError* pe = err.As<PathError>();
  return pe && pe->err() == ENOENT;
}

bool IsRefusedContent(const support::Error& err) {
  const PathError* pe = err.As<PathError>();
  return pe && pe->op() == "read" && (pe->err() == EINVAL || pe->err() == EFBIG);
}

bool IsChangedMeanwhile(const support::Error& err) {
  const PathError* pe = err.As<PathError>();
  return pe && pe->op() == "save" && pe->err() == EAGAIN;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string DirName(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  std::string_view dir = path.substr(0, slash);
  while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
  if (dir.empty()) return "/";
  return std::string(dir);
}

support::Error MkdirAll(const std::string& path, mode_t mode) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {};
    return Fail("mkdir", path, ENOTDIR);
  }
  std::string_view trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
  size_t slash = trimmed.rfind('/');
  if (slash != std::string_view::npos && slash > 0) {
    if (support::Error err = MkdirAll(std::string(trimmed.substr(0, slash)), mode)) return err;
  }
  if (::mkdir(path.c_str(), mode) != 0) {
    int err = errno;
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    return Fail("mkdir", path, err);
  }
  return {};
}

support::Result<std::string> ReadFile(const std::string& path, size_t max_bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return support::Fail(Fail("open", path, errno));
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<uint64_t>(st.st_size) > max_bytes) {
    ::close(fd);
    return support::Fail(Fail("read", path, EFBIG));
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return support::Fail(Fail("read", path, err));
    }
    if (n == 0) break;
    if (static_cast<size_t>(n) > max_bytes - out.size()) {
      ::close(fd);
      return support::Fail(Fail("read", path, EFBIG));
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

support::Result<std::string> ReadRegularFile(const std::string& path, size_t max_bytes) {
  // Not blocking: the open of a pipe would otherwise wait for a writer before the check.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return support::Fail(Fail("open", path, errno));
  const std::string too_large =
      "file too large (more than " +
      (max_bytes % (1u << 20) == 0 ? std::to_string(max_bytes >> 20) + " MiB"
                                   : std::to_string(max_bytes) + " bytes") +
      ")";
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return support::Fail(Fail("read", path, err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return support::Fail(Fail("read", path, EINVAL, "not a regular file"));
  }
  if (static_cast<uint64_t>(st.st_size) > max_bytes) {
    ::close(fd);
    return support::Fail(Fail("read", path, EFBIG, too_large));
  }
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return support::Fail(Fail("read", path, err));
    }
    if (n == 0) break;
    if (static_cast<size_t>(n) > max_bytes - out.size()) {  // grown while read
      ::close(fd);
      return support::Fail(Fail("read", path, EFBIG, too_large));
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

namespace {

// Takes the lock on fd, waiting until the deadline; returns 0 or an errno (EWOULDBLOCK when
// another holder kept it until then).
int LockBefore(int fd, std::chrono::steady_clock::time_point deadline) {
  auto pause = std::chrono::milliseconds(1);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return err;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  return 0;
}

support::Error LockFailed(const std::string& what, int err, const char* holder) {
  if (err == EWOULDBLOCK)
    return Fail("lock", what, ETIMEDOUT,
                std::string("another save ") + holder + " held its lock for " + WaitText());
  return Fail("lock", what, err);
}

}  // namespace

support::Result<SaveLock> SaveLock::Acquire(const std::string& path) {
  auto target = ResolveLinks(path);
  if (!target) return support::Fail(target.error());
  const std::string dir = DirName(*target);
  const auto deadline = std::chrono::steady_clock::now() + LockWait();
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    if (int err = LockBefore(fd, deadline)) {
      ::close(fd);
      return support::Fail(LockFailed(dir, err, "in the directory"));
    }
    return SaveLock(fd, path, std::move(*target));
  }
  int err = errno;
  // No directory there: the file cannot be opened either.
  if (err == ENOENT || err == ENOTDIR) return support::Fail(Fail("open", path, err));
  if (err != EACCES) return support::Fail(Fail("lock", dir, err));

  // A directory that cannot be read: the lock is the file's own, on the inode that stands
  // under the name once it is held.
  for (;;) {
    fd = ::open(target->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return SaveLock(-1, path, std::move(*target));  // nothing to lock
      return support::Fail(Fail("lock", *target, errno));
    }
    struct stat held;
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      // Not a file that a save writes (WriteFile refuses it): nothing to lock.
      ::close(fd);
      return SaveLock(-1, path, std::move(*target));
    }
    if (int lock_err = LockBefore(fd, deadline)) {
      ::close(fd);
      return support::Fail(LockFailed(*target, lock_err, "of the file"));
    }
    struct stat now;
    if (::stat(target->c_str(), &now) == 0 && now.st_dev == held.st_dev &&
        now.st_ino == held.st_ino)
      return SaveLock(fd, path, std::move(*target));
    ::close(fd);  // replaced by the save that held it: the lock is the new file's
    if (std::chrono::steady_clock::now() >= deadline)
      return support::Fail(LockFailed(*target, EWOULDBLOCK, "of the file"));
  }
}

SaveLock::SaveLock(SaveLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)) {}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

support::Error WriteFile(const SaveLock& lock, std::string_view data, mode_t mode,
                         const AsRead* as_read) {
  // A file size limit below the content fails the save with EFBIG, and the file stays.
  const support::FileSizeSignalIgnored no_kill;
  const std::string& target = lock.target();
  Existing old;
  old.exists = ::lstat(target.c_str(), &old.st) == 0;
  if (old.exists && !S_ISREG(old.st.st_mode))
    return Fail("write", lock.path(), EINVAL, "not a regular file");
  if (as_read && as_read->missing == old.exists) return ChangedMeanwhile(lock.path());
  const std::string dir = DirName(target);
  RemoveOldTempFiles(dir, BaseName(target));

  int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd >= 0) {
    if (auto done = WriteUnnamed(fd, lock, old, data, as_read)) return *done;
  } else if (int err = errno; err != EOPNOTSUPP && err != EISDIR && err != EINVAL) {
    if (IsRefusal(err)) return NoNewFile(lock.path(), dir, err);
    return Fail("open", lock.path(), err);
  }
  return WriteNamed(lock, old, data, mode, as_read);
}

support::Error WriteFile(const std::string& path, std::string_view data, mode_t mode) {
  auto lock = SaveLock::Acquire(path);
  if (!lock) return lock.error();
  return WriteFile(*lock, data, mode);
}

void SetBeforeReplaceHookForTest(std::function<void()> hook) {
  BeforeReplaceHook() = std::move(hook);
}

void SetLockWaitForTest(std::chrono::milliseconds wait) { LockWait() = wait; }

void RemoveLeftovers(const std::string& path) {
  struct stat st;
  std::string target = path;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    auto resolved = ResolveLinks(path);
    if (!resolved) return;
    target = std::move(*resolved);
  }
  const std::string tmp = TempPath(target);
  const std::string old_lock = OldLockPath(target);
  const bool tmp_seen = ::lstat(tmp.c_str(), &st) == 0;
  const bool old_lock_seen = ::lstat(old_lock.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (!tmp_seen && !old_lock_seen) return;
  // Seen without the lock it may be a save in progress; under the lock it is a killed one's.
  auto lock = SaveLock::Acquire(path);
  if (!lock) return;
  if (::lstat(tmp.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode)) {
      ::unlink(tmp.c_str());
    } else {
      // Something else holds the name, so saves took names of their own.
      RemoveOldTempFiles(DirName(target), BaseName(target));
    }
  }
  if (old_lock_seen) RemoveOldLockFile(old_lock);
}

}  // namespace hostkit::file_helpers
