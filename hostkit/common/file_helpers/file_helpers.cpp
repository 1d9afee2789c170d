#include "hostkit/common/file_helpers/file_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace hostkit::file_helpers {
namespace {

support::Error Fail(std::string op, const std::string& path, int err) {
  return support::Error::Make<PathError>(std::move(op), path, err);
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

support::Error WriteInPlace(const std::string& path, std::string_view data, mode_t mode) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return Fail("open", path, errno);
  int err = WriteAll(fd, data);
  if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) return Fail("write", path, err);
  return {};
}

std::string BaseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string TempPrefix(const std::string& base) { return "." + base + ".tmp-"; }

// Removes the temporary files that saves of the same file left behind when their process was
// killed: those whose writer no longer runs. A save in progress elsewhere keeps its file.
void RemoveLeftovers(const std::string& dir, const std::string& base) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::string prefix = TempPrefix(base);
  const std::string sep = dir == "/" ? "" : "/";
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (!name.starts_with(prefix)) continue;
    std::string_view rest = name.substr(prefix.size());
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || end == rest.data() || *end != '-' || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlink((dir + sep + std::string(name)).c_str());
  }
  ::closedir(d);
}

std::string TempName(const std::string& dir, const std::string& base) {
  static std::atomic<unsigned> counter{0};
  auto ticks = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  std::string name = dir == "/" ? "/" : dir + "/";
  name += TempPrefix(base) + std::to_string(::getpid()) + "-" +
          std::to_string(counter.fetch_add(1)) + "-" + std::to_string(ticks % 1000000007ULL);
  return name;
}

void SyncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the data itself is already on disk
  ::close(fd);
}

}  // namespace

std::string PathError::Text() const {
  std::string reason = std::strerror(errno_);
  // "Permission denied" reads "permission denied"; "I/O error" stays as it is.
  if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
      std::islower(static_cast<unsigned char>(reason[1])))
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return op_ + " " + path_ + ": " + reason;
}

bool IsAccessRefused(const support::Error& err) {
  const PathError* pe = err.As<PathError>();
  return pe && (pe->err() == EACCES || pe->err() == EPERM);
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
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > max_bytes) {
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

support::Error WriteFile(const std::string& path, std::string_view data, mode_t mode) {
  struct stat old;
  bool exists = ::lstat(path.c_str(), &old) == 0;
  // A symbolic link is written through: the file it names is replaced beside itself, so the
  // link stays and a kill never leaves that file half written.
  std::string target = path;
  if (exists && S_ISLNK(old.st_mode)) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return WriteInPlace(path, data, mode);  // a dangling link: made through it
    target = real;
    std::free(real);
    exists = ::lstat(target.c_str(), &old) == 0;
  }
  // A rename would split a hard link, or fail on a non-file.
  if (exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1)) return WriteInPlace(target, data, mode);

  const std::string dir = DirName(target);
  const std::string base = BaseName(target);
  RemoveLeftovers(dir, base);
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    tmp = TempName(dir, base);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    int err = errno;
    // A directory that refuses new entries may still hold a writable file.
    if (err == EACCES || err == EPERM || err == EROFS) return WriteInPlace(target, data, mode);
    return Fail("open", path, err);
  }

  int err = 0;
  if (exists) {
    if (::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    if (err == 0 && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
      (void)!::fchown(fd, old.st_uid, old.st_gid);  // keeps the owner where allowed
  }
  if (err == 0) err = WriteAll(fd, data);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return Fail("write", path, err);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    if (err == EXDEV || err == EBUSY || err == EPERM || err == EACCES)
      return WriteInPlace(target, data, mode);
    return Fail("rename", path, err);
  }
  SyncDir(dir);
  return {};
}

}  // namespace hostkit::file_helpers
