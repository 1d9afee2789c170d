/*
 * Tests the file helpers by building each case in a temporary directory (links, pipes,
 * directories, hard links, restricted modes, another user) and then checking the content, the
 * modes, the exact error text and the names left in the directory. Saves that could block run in a
 * forked child through Bounded, which reports "hung" rather than stalling the suite. Saves that
 * are killed at random moments also run in a forked child. The two test seams, the before-replace
 * hook and SaveLock's wait, are process-wide, so the tests that set them set them back once done.
 */
#include "hostkit/common/file_helpers/file_helpers.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "test/harness/process.h"
#include "test/harness/unprivileged.h"

namespace hostkit::file_helpers {
namespace {

namespace fs = std::filesystem;

// Permission bits of the path, links followed; masking with 07777 drops the file-type bits so the
// result compares with plain octal modes such as 0644.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Sets the umask for one scope.
class Umask {
 public:
  // umask returns the mask it replaces, and the destructor puts it back, so nested Umask objects
  // undo in reverse order: in MkdirAllTest, strict restores 022, then mask restores the mask the
  // test began with.
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

// FileExists follows links: a link to the file counts, a dangling link does not, and a path below
// a regular file fails (ENOTDIR) and is false like a missing one.
TEST(FileExistsTest, AnythingWhoseAttributesCanBeRead) {
  testing_support::TempDir dir;
  const std::string file = dir.Write("file", "x");
  fs::create_symlink(file, dir.path() + "/link");
  fs::create_symlink(dir.path() + "/gone", dir.path() + "/dangling");
  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(dir.path()));
  EXPECT_TRUE(FileExists(dir.path() + "/link"));
  EXPECT_FALSE(FileExists(dir.path() + "/dangling"));
  EXPECT_FALSE(FileExists(dir.path() + "/missing"));
  EXPECT_FALSE(FileExists(file + "/below-a-file"));
}

// A file at the root keeps "/" as its directory, a bare name gets ".", and the doubled slash in
// "a//config.json" is cleaned away to "a".
TEST(DirNameTest, Cases) {
  EXPECT_EQ(DirName("/a/b/config.json"), "/a/b");
  EXPECT_EQ(DirName("/config.json"), "/");
  EXPECT_EQ(DirName("config.json"), ".");
  EXPECT_EQ(DirName("a//config.json"), "a");
}

// Umask 022 clears no bit of 0700, so both the made parent "a" and the leaf "c" end up exactly
// 0700; the existing 0755 directory keeps its mode.
TEST(MkdirAllTest, MakesParentsThroughTheUmaskAndLeavesExistingDirectories) {
  testing_support::TempDir dir;
  Umask mask(022);
  const std::string nested = dir.path() + "/a/b/c";
  ASSERT_FALSE(MkdirAll(nested, 0700));
  EXPECT_EQ(ModeOf(dir.path() + "/a"), 0700u);
  EXPECT_EQ(ModeOf(nested), 0700u);

  const std::string open_dir = dir.path() + "/open";
  ASSERT_EQ(::mkdir(open_dir.c_str(), 0755), 0);
  ASSERT_FALSE(MkdirAll(open_dir, 0700));
  EXPECT_EQ(ModeOf(open_dir), 0755u);

  // Umask 077 takes 0777 down to 0700, which shows the requested mode really goes through the
  // umask.
  Umask strict(077);
  ASSERT_FALSE(MkdirAll(dir.path() + "/strict", 0777));
  EXPECT_EQ(ModeOf(dir.path() + "/strict"), 0700u);
}

// A regular file standing at the path gives ENOTDIR's text and is not taken for an access refusal.
TEST(MkdirAllTest, APlainFileInTheWayIsNotADirectory) {
  testing_support::TempDir dir;
  const std::string file = dir.Write("plain", "");
  support::Error err = MkdirAll(file, 0700);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "mkdir " + file + ": not a directory");
  EXPECT_FALSE(IsAccessRefused(err));
}

TEST(ReadFileTest, MissingFileNamesThePath) {
  testing_support::TempDir dir;
  auto got = ReadFile(dir.path() + "/missing");
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Text(), "open " + dir.path() + "/missing: no such file or directory");
  EXPECT_FALSE(IsAccessRefused(got.error()));
  // The PathError inside the error gives callers the errno without parsing the text.
  ASSERT_TRUE(got.error().As<PathError>());
  EXPECT_EQ(got.error().As<PathError>()->err(), ENOENT);

  // The path is one line of the text: a line break in it is shown escaped, and the error still
  // holds the path itself.
  got = ReadFile(dir.path() + "/missing\nFAILED");
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Text(),
            "open " + dir.path() + "/missing\\x0aFAILED: no such file or directory");
  EXPECT_EQ(got.error().As<PathError>()->path(), dir.path() + "/missing\nFAILED");
}

// The file has mode 0, but root reads it anyway, so the read runs as an unprivileged user to get
// EACCES.
TEST(ReadFileTest, RefusedReadIsAnAccessRefusal) {
  testing_support::TempDir dir;
  const std::string file = dir.Write("secret", "x");
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  testing_support::AsUnprivilegedUser(dir.path(), [&] {
    auto got = ReadFile(file);
    ASSERT_FALSE(got);
    EXPECT_TRUE(IsAccessRefused(got.error()));
    EXPECT_EQ(got.error().Text(), "open " + file + ": permission denied");
  });
}

// The sparse file is 1 MiB + 1 bytes long but holds almost no data, so its refusal comes from its
// size, not from reading; "zero" is a link to the /dev/zero device, which would never end, and
// "link" shows that a link to a regular file is read.
TEST(ReadRegularFileTest, OnlyARegularFileWithinTheBoundIsRead) {
  testing_support::TempDir dir;
  const std::string fifo = dir.path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path() + "/zero");
  fs::create_directory(dir.path() + "/directory");
  dir.Write("sixteen", std::string(16, 'x'));
  dir.Write("seventeen", std::string(17, 'x'));
  const std::string sparse = dir.Write("sparse", "");
  ASSERT_EQ(::truncate(sparse.c_str(), (1 << 20) + 1), 0);
  fs::create_symlink("sixteen", dir.path() + "/link");

  struct Case {
    std::string name;
    size_t bound;
    std::string want;  // the content, or the error's reason
    bool refused;
  };
  const Case cases[] = {
      {"sixteen", 16, std::string(16, 'x'), false},
      {"link", 16, std::string(16, 'x'), false},
      {"seventeen", 16, "file too large (more than 16 bytes)", true},
      {"sparse", 1 << 20, "file too large (more than 1 MiB)", true},
      // A pipe without a writer is refused at once rather than waited on.
      {"fifo", 16, "not a regular file", true},
      {"zero", 16, "not a regular file", true},
      {"directory", 16, "not a regular file", true},
  };
  // Accepted cases compare the content; refused ones must give exactly "read <path>: <reason>",
  // count as refused content and not as missing.
  for (const Case& c : cases) {
    auto got = ReadRegularFile(dir.path() + "/" + c.name, c.bound);
    if (!c.refused) {
      ASSERT_TRUE(got) << c.name << ": " << got.error().Text();
      EXPECT_EQ(*got, c.want) << c.name;
      continue;
    }
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Text(), "read " + dir.path() + "/" + c.name + ": " + c.want);
    EXPECT_TRUE(IsRefusedContent(got.error())) << c.name;
    EXPECT_FALSE(IsMissing(got.error())) << c.name;
  }
  // A missing path is the other way round, so callers can tell an absent file from one that is
  // unfit to read.
  auto missing = ReadRegularFile(dir.path() + "/missing", 16);
  ASSERT_FALSE(missing);
  EXPECT_TRUE(IsMissing(missing.error()));
  EXPECT_FALSE(IsRefusedContent(missing.error()));
}

// Mode 0600 under umask 022 or 077 loses no bit and stays 0600; under 0277 the 0200 bit is
// cleared, leaving 0400. Each mask gets its own new file, because an existing file would keep its
// mode.
TEST(WriteFileTest, NewFileModePassesThroughTheUmask) {
  testing_support::TempDir dir;
  struct Case {
    mode_t mask;
    mode_t want;
  };
  for (const Case& c : std::vector<Case>{{022, 0600}, {077, 0600}, {0277, 0400}}) {
    Umask mask(c.mask);
    const std::string path = dir.path() + "/new-" + std::to_string(c.mask);
    ASSERT_FALSE(WriteFile(path, "{}", 0600));
    EXPECT_EQ(ModeOf(path), c.want) << "umask " << std::oct << c.mask;
    EXPECT_EQ(dir.Read("new-" + std::to_string(c.mask)), "{}");
  }
}

// Sorted so the expected lists are fixed; in byte order names starting with "." come before
// "config.json".
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The descriptor opened before the save still reads the 26 old bytes through pread, which holds
// only when the name now points at a new inode; the 0600 passed is ignored because the file keeps
// its 0644.
TEST(WriteFileTest, ReplacesAnExistingFileWholeKeepingItsMode) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("config.json", "old content that is longer");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  // A reader that opened the old file keeps seeing it whole: the file is replaced, never
  // truncated and rewritten.
  int old_fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(old_fd, 0);

  ASSERT_FALSE(WriteFile(path, "new", 0600));
  EXPECT_EQ(dir.Read("config.json"), "new");
  EXPECT_EQ(ModeOf(path), 0644u);
  char buf[64] = {};
  ssize_t n = ::pread(old_fd, buf, sizeof buf, 0);
  ::close(old_fd);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "old content that is longer");
  // Neither a temporary file nor a lock file is left beside it.
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"config.json"}));
}

// The link stays a link and its target gets the new content; the target's directory holds nothing
// besides it afterwards.
TEST(WriteFileTest, SymbolicLinksAreWrittenThroughByReplacingTheirTarget) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() + "/real");
  const std::string target = dir.Write("real/target.json", "old");
  const std::string link = dir.path() + "/config.json";
  fs::create_symlink("real/target.json", link);
  // The target is replaced whole, never truncated and rewritten: a kill mid-save cannot empty it.
  int old_fd = ::open(target.c_str(), O_RDONLY);
  ASSERT_GE(old_fd, 0);
  ASSERT_FALSE(WriteFile(link, "via symlink", 0600));
  char buf[16] = {};
  EXPECT_EQ(::pread(old_fd, buf, sizeof buf, 0), 3);
  ::close(old_fd);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(dir.Read("real/target.json"), "via symlink");
  EXPECT_EQ(Names(dir.path() + "/real"), (std::vector<std::string>{"target.json"}));

  // A dangling link, also through a second link: the file it names is made.
  fs::create_symlink("real/made.json", dir.path() + "/dangling.json");
  fs::create_symlink("dangling.json", dir.path() + "/twice.json");
  // twice.json leads to dangling.json, which leads to real/made.json; the save follows both links
  // and makes real/made.json with the requested mode.
  ASSERT_FALSE(WriteFile(dir.path() + "/twice.json", "made", 0600));
  EXPECT_EQ(dir.Read("real/made.json"), "made");
  EXPECT_EQ(ModeOf(dir.path() + "/real/made.json"), 0600u);
  EXPECT_TRUE(fs::is_symlink(dir.path() + "/dangling.json"));

  // A link that names itself makes the open fail with ELOOP's text.
  fs::create_symlink("loop.json", dir.path() + "/loop.json");
  support::Error err = WriteFile(dir.path() + "/loop.json", "x", 0600);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "open " + dir.path() + "/loop.json: too many levels of symbolic links");
}

// The new inode is renamed over config.json, so backup.json keeps the old inode and content, and
// the new file has a single link.
TEST(WriteFileTest, AHardLinkedFileIsReplacedAndItsOtherNameKeepsTheOldContent) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("config.json", "old");
  fs::create_hard_link(path, dir.path() + "/backup.json");
  ASSERT_FALSE(WriteFile(path, "new", 0600));
  EXPECT_EQ(dir.Read("config.json"), "new");
  EXPECT_EQ(dir.Read("backup.json"), "old");
  EXPECT_EQ(fs::hard_link_count(path), 1u);
}

// A pipe and a directory under the name both fail with "not a regular file", and the pipe is still
// there afterwards.
TEST(WriteFileTest, WhatIsNotARegularFileIsNotWritten) {
  testing_support::TempDir dir;
  const std::string fifo = dir.path() + "/config.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  support::Error err = WriteFile(fifo, "x", 0600);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "write " + fifo + ": not a regular file");
  EXPECT_TRUE(fs::is_fifo(fifo));

  fs::create_directory(dir.path() + "/dir.json");
  err = WriteFile(dir.path() + "/dir.json", "x", 0600);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "write " + dir.path() + "/dir.json: not a regular file");
}

// The ".<name>.tmp-<pid>-..." names of config.json go when their process id runs nowhere; the one
// with the parent's id is kept because that process runs; another file's name is not touched; the
// plain ".config.json.tmp" goes too.
TEST(WriteFileTest, LeftoversOfKilledSavesAreRemoved) {
  testing_support::TempDir dir;
  dir.Write("config.json", "old");
  // A process id above any pid_max runs nowhere; the parent of this test runs.
  dir.Write(".config.json.tmp-999999999-0-1", "IAMToken of a killed save");
  // getppid names a process that is surely alive while the test runs.
  const std::string live = ".config.json.tmp-" + std::to_string(::getppid()) + "-0-2";
  dir.Write(live, "a save in progress");
  dir.Write(".other.json.tmp-999999999-0-1", "not ours");
  dir.Write(".config.json.tmp", "IAMToken of a save killed before its rename");
  ASSERT_FALSE(WriteFile(dir.path() + "/config.json", "new", 0600));
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{live, ".other.json.tmp-999999999-0-1", "config.json"}));
}

// The leftover is looked for beside the file the link names, in real/, not beside the link; a path
// in a missing directory is a no-op that makes nothing.
TEST(RemoveLeftoversTest, RemovesTheTemporaryFileBesideTheFileALinkNames) {
  testing_support::TempDir dir;
  dir.Write("config.json", "old");
  dir.Write(".config.json.tmp", "token");
  RemoveLeftovers(dir.path() + "/config.json");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"config.json"}));

  dir.Write("real/target.json", "old");
  dir.Write("real/.target.json.tmp", "token");
  fs::create_symlink("real/target.json", dir.path() + "/link.json");
  RemoveLeftovers(dir.path() + "/link.json");
  EXPECT_EQ(Names(dir.path() + "/real"), (std::vector<std::string>{"target.json"}));

  RemoveLeftovers(dir.path() + "/missing/config.json");  // nothing to do, nothing made
  EXPECT_FALSE(fs::exists(dir.path() + "/missing"));
}

// Runs f in a child process, killed when it has not ended within a minute, so that a save
// stuck in open() cannot hang the tests. Returns what f returned, or "hung".
std::string Bounded(const std::function<std::string()>& f) {
  // The pipe carries f's text from the child to the parent; _exit ends the child without running
  // the forked copy's exit handlers or destructors.
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string text = f();
    (void)!::write(fds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  // The parent closed its write end above, so the read sees end of file once the child has exited.
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    // No time left, a poll timeout or a poll error all count as hung: the child is killed and its
    // partial text is dropped.
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      ::kill(pid, SIGKILL);
      text = "hung";
      break;
    }
    char buf[4096];
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    // Zero is end of file, which comes once the child has exited and its write end is closed; an
    // error ends the loop as well.
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return text;
}

// What stands under the lock name of earlier versions or under the temporary name neither
// makes a save wait nor fails it, now or later, and is left as it is.
TEST(WriteFileTest, NothingUnderTheLockOrTemporaryNameHangsOrBlocksSaves) {
  struct Kind {
    std::string what;
    std::function<void(const std::string&)> make;
    std::function<bool(const std::string&)> still;
  };
  // symlink_status is used so that the checks look at the planted thing itself and never follow
  // the dangling link.
  const Kind kinds[] = {
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p; },
       [](const std::string& p) { return fs::is_fifo(fs::symlink_status(p)); }},
      {"a directory",
       [](const std::string& p) {
         fs::create_directory(p);
         std::ofstream(p + "/kept") << "the user's";
       },
       [](const std::string& p) {
         return fs::is_directory(fs::symlink_status(p)) && fs::exists(p + "/kept");
       }},
      {"a dangling link", [](const std::string& p) { fs::create_symlink("elsewhere", p); },
       [](const std::string& p) {
         std::error_code ec;
         return fs::read_symlink(p, ec) == "elsewhere";
       }},
  };
  // Each name and kind gets a fresh directory; two saves in a row show that the first leaves
  // nothing that trips the second. An empty outcome means both saves succeeded; a failing save
  // returns its text, and "hung" means a save blocked.
  for (const std::string name : {".config.json.lock", ".config.json.tmp"}) {
    for (const Kind& kind : kinds) {
      const std::string what = kind.what + " as " + name;
      testing_support::TempDir dir;
      const std::string path = dir.Write("config.json", "old");
      kind.make(dir.path() + "/" + name);
      const std::string outcome = Bounded([&] {
        for (const char* content : {"new", "newer"})
          if (support::Error err = WriteFile(path, content, 0600)) return err.Text();
        return std::string();
      });
      EXPECT_EQ(outcome, "") << what;
      EXPECT_EQ(dir.Read("config.json"), "newer") << what;
      EXPECT_TRUE(kind.still(dir.path() + "/" + name)) << what;
      // Only the planted name and the file remain, so a save that had to use a name of its own
      // left nothing behind.
      EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{name, "config.json"})) << what;
    }
  }
}

// Only an empty regular file under the .lock name that nobody holds is removed; content, a held
// flock or a pipe keep it.
TEST(RemoveLeftoversTest, AnEarlierVersionsLockFileGoesOnlyWhenEmptyAndFree) {
  struct Case {
    std::string what;
    std::function<void(const testing_support::TempDir&)> make;
    bool removed;
  };
  int held = -1;
  const Case cases[] = {
      {"empty", [](const testing_support::TempDir& d) { d.Write(".config.json.lock", ""); }, true},
      {"with content",
       [](const testing_support::TempDir& d) { d.Write(".config.json.lock", "the user's"); },
       false},
      {"held by a running save of an earlier version",
       [&](const testing_support::TempDir& d) {
         // This process holds the flock on its own open file; RemoveLeftovers, running in the
         // forked child, opens the file again and must find it locked.
         held = ::open(d.Write(".config.json.lock", "").c_str(), O_RDONLY | O_CLOEXEC);
         ASSERT_EQ(::flock(held, LOCK_EX), 0);
       },
       false},
      {"a pipe",
       [](const testing_support::TempDir& d) {
         ASSERT_EQ(::mkfifo((d.path() + "/.config.json.lock").c_str(), 0600), 0);
       },
       false},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    dir.Write("config.json", "old");
    c.make(dir);
    EXPECT_EQ(Bounded([&] {
                RemoveLeftovers(dir.path() + "/config.json");
                return std::string();
              }),
              "")
        << c.what;
    // symlink_status counts the pipe as present without opening or following it.
    EXPECT_EQ(fs::exists(fs::symlink_status(dir.path() + "/.config.json.lock")), !c.removed)
        << c.what;
    EXPECT_EQ(dir.Read("config.json"), "old") << c.what;
    // The flock is released before the next case, and held is reset to -1 so it is closed only
    // once.
    if (held >= 0) ::close(std::exchange(held, -1));
  }
}

// A directory holds the temporary name, so a save took a name of its own; that one, whose process
// id runs nowhere, is removed, while the directory stays.
TEST(RemoveLeftoversTest, SavesBesideWhatTakesTheTemporaryNameLeaveNothingOnceTheyEnd) {
  testing_support::TempDir dir;
  dir.Write("config.json", "old");
  fs::create_directory(dir.path() + "/.config.json.tmp");
  // A save killed while the temporary name was taken; a process id above any pid_max.
  dir.Write(".config.json.tmp-999999999-0-1", "IAMToken of a killed save");
  RemoveLeftovers(dir.path() + "/config.json");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{".config.json.tmp", "config.json"}));
}

// No directory is made: the open of the file's path fails with ENOENT's text.
TEST(WriteFileTest, MissingDirectoryFailsNamingThePath) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/missing/config.json";
  support::Error err = WriteFile(path, "x", 0600);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "open " + path + ": no such file or directory");
}

// A save past the file size limit (ulimit -f) fails with its error and leaves the file as it
// was, instead of ending the process; outside the save the signal keeps its effect.
TEST(WriteFileTest, ASavePastTheFileSizeLimitFailsAndLeavesTheFileAsItWas) {
  testing_support::TempDir dir;
  const std::string kept = dir.Write("config.json", "old");
  const std::string made = dir.path() + "/new.json";
  // 60000 bytes against a 20000-byte limit, for both an existing file and a new one.
  const std::string large(60000, 'x');
  {
    testing_support::ScopedFileSizeLimit limit(20000);
    EXPECT_EQ(WriteFile(kept, large, 0600).Text(), "write " + kept + ": file too large");
    EXPECT_EQ(WriteFile(made, large, 0600).Text(), "write " + made + ": file too large");
    // Inside the limit's scope, after the two failed saves, SIGXFSZ is back at its default action,
    // so the save changes it only while it runs.
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
  EXPECT_EQ(dir.Read("config.json"), "old");
  // Neither save left a temporary file, and the existing file keeps its old content.
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"config.json"});
}

// The directory's name holds a line break, which the text shows escaped, as it does the path's.
TEST(WriteFileTest, ADirectoryThatTakesNoNewFileRefusesTheSaveAndKeepsTheFile) {
  // Run with and without a .lock file already beside the file: either way the save fails with the
  // same text, so an existing lock file does not let a save through. Mode 0500 lets the directory
  // be read and entered but not written, so no new file can be made in it.
  for (bool lock_made_before : {false, true}) {
    testing_support::TempDir dir;
    const std::string sub = dir.path() + "/locked\nsave";
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    const std::string path = sub + "/config.json";
    const std::string shown = dir.path() + "/locked\\x0asave";
    dir.Write("locked\nsave/config.json", "old");
    if (lock_made_before) dir.Write("locked\nsave/.config.json.lock", "");
    ASSERT_EQ(::chmod(sub.c_str(), 0500), 0);
    testing_support::AsUnprivilegedUser(dir.path(), [&] {
      EXPECT_EQ(WriteFile(path, "new", 0600).Text(),
                "save " + shown + "/config.json: no new file can be made in " + shown +
                    " (permission denied), so the file was left as it was")
          << lock_made_before;
    });
    ::chmod(sub.c_str(), 0700);
    EXPECT_EQ(dir.Read("locked\nsave/config.json"), "old") << lock_made_before;
  }
}

// The second Acquire names the same file through "/./", so it locks the same directory and must
// wait; after 50 ms it still has nothing, and it gets the lock once the first lock, moved into
// gone, is destroyed.
TEST(SaveLockTest, ASecondSaveWaitsForTheFirst) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/config.json";
  auto first = SaveLock::Acquire(path);
  ASSERT_TRUE(first);
  std::atomic<bool> second_held{false};
  std::thread other([&] {
    auto second = SaveLock::Acquire(dir.path() + "/./config.json");
    second_held = second.has_value();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(second_held);
  { SaveLock gone = std::move(*first); }
  other.join();
  EXPECT_TRUE(second_held);
}

// A writer that takes no lock (the host tool) changes the file after a save read it and before
// the save's new content takes its place: that writer's file stays, and nothing is left beside.
TEST(WriteFileTest, AFileChangedBeforeItIsReplacedIsKept) {
  struct Case {
    std::string what;
    std::optional<std::string> before;  // nullopt: no file when the save reads it
    std::function<void(const testing_support::TempDir&)> meanwhile;
    std::optional<std::string> after;  // what the file holds then; nullopt: none
  };
  // The other writer's file is made under another name and renamed over config.json, so a new
  // inode stands there.
  auto renamed_in = [](const testing_support::TempDir& d) {
    d.Write("theirs.json", "theirs");
    fs::rename(d.path() + "/theirs.json", d.path() + "/config.json");
  };
  const Case cases[] = {
      {"nobody", "old", nullptr, "new"},
      {"renamed in", "old", renamed_in, "theirs"},
      {"written in place", "old",
       [](const testing_support::TempDir& d) { d.Write("config.json", "theirs"); }, "theirs"},
      {"grown in place", "old",
       [](const testing_support::TempDir& d) { d.Write("config.json", "old and more"); },
       "old and more"},
      {"removed", "old",
       [](const testing_support::TempDir& d) { fs::remove(d.path() + "/config.json"); },
       std::nullopt},
      {"made where there was none", std::nullopt, renamed_in, "theirs"},
      {"none, nobody", std::nullopt, nullptr, "new"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/config.json";
    if (c.before) dir.Write("config.json", *c.before);
    bool ran = false;
    // std::exchange makes the change happen at most once, even when the hook is called more than
    // once.
    SetBeforeReplaceHookForTest([&] {
      if (c.meanwhile && !std::exchange(ran, true)) c.meanwhile(dir);
    });
    auto lock = SaveLock::Acquire(path);
    ASSERT_TRUE(lock) << c.what;
    // The save's idea of what it read: the old bytes, or missing when there was no file.
    const AsRead as_read = c.before ? AsRead{false, *c.before} : AsRead{true, {}};
    support::Error err = WriteFile(*lock, "new", 0600, &as_read);
    // The hook is cleared before the checks so that it cannot reach into the next case.
    SetBeforeReplaceHookForTest({});
    // Only the cases with a writer must fail as changed meanwhile; "grown in place" keeps "old" as
    // a prefix, so the check compares the whole content, and "removed" leaves no file at all.
    EXPECT_EQ(IsChangedMeanwhile(err), c.meanwhile != nullptr) << c.what << ": " << err.Text();
    if (c.meanwhile) {
      EXPECT_EQ(err.Text(), "save " + path +
                                ": another program changed the file while it was saved, so it "
                                "was left as that program made it")
          << c.what;
    }
    if (c.after) {
      EXPECT_EQ(dir.Read("config.json"), *c.after) << c.what;
    } else {
      EXPECT_FALSE(fs::exists(path)) << c.what;
    }
    // Whether the save stored or dropped its content, no ".tmp" name remains.
    for (const std::string& name : Names(dir.path()))
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << c.what << ": " << name;
  }
}

// A directory that may be entered and written but not read cannot be opened to lock it: the lock
// is then the file's own, taken again on the file that a save put in place of the one it
// locked, and the saves still happen. Root reads every directory, so this runs as another user.
TEST(SaveLockTest, ADirectoryThatCannotBeReadLocksTheFileItself) {
  testing_support::TempDir dir;
  const std::string sub = dir.path() + "/unreadable";
  ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
  const std::string path = sub + "/config.json";
  dir.Write("unreadable/config.json", "old");
  testing_support::AsUnprivilegedUser(dir.path(), [&] {
    ASSERT_EQ(::chmod(sub.c_str(), 0300), 0);
    // The probe must fail, or the directory could be locked as usual and the test would show
    // nothing.
    const int probe = ::open(sub.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_LT(probe, 0) << "the directory can be read: nothing to show";
    auto first = SaveLock::Acquire(path);
    ASSERT_TRUE(first) << first.error().Text();
    // With a 100 ms wait, a second Acquire gives up and its text names the wait.
    SetLockWaitForTest(std::chrono::milliseconds(100));
    auto refused = SaveLock::Acquire(path);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Text(),
              "lock " + path + ": another save of the file held its lock for 100 ms");

    // A save that waits for the first gets the lock of the file the first one saved.
    SetLockWaitForTest(std::chrono::seconds(10));
    std::atomic<bool> held{false}, release{false};
    // This thread locks the file itself and waits; the first lock's save replaces that file, so
    // the thread must take its lock again on the new one before it counts as held.
    std::thread other([&] {
      auto second = SaveLock::Acquire(path);
      held = second.has_value();
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(held);
    ASSERT_FALSE(WriteFile(*first, "new", 0600));
    { SaveLock gone = std::move(*first); }
    for (int i = 0; i < 10000 && !held; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(held);
    // While the thread holds its lock, a fresh Acquire fails within 100 ms, which shows the
    // thread's lock is on the file now in place.
    SetLockWaitForTest(std::chrono::milliseconds(100));
    EXPECT_FALSE(SaveLock::Acquire(path));
    release = true;
    other.join();
    // Once the thread ends and its lock is destroyed, Acquire succeeds; that SaveLock is a
    // temporary, released at the end of the statement, so the plain WriteFile after it can take
    // the lock again.
    EXPECT_TRUE(SaveLock::Acquire(path));
    EXPECT_FALSE(WriteFile(path, "newer", 0600));
  });
  // Set back outside the other user's scope so that later tests get the 10-second wait again.
  SetLockWaitForTest(std::chrono::seconds(10));
  ASSERT_EQ(::chmod(sub.c_str(), 0700), 0);
  EXPECT_EQ(dir.Read("unreadable/config.json"), "newer");
  EXPECT_EQ(Names(sub), (std::vector<std::string>{"config.json"}));
}

// Saves killed at random moments, over and over: the file holds the old content or a new one,
// never less, and what they leave behind is gone after the next read's clean-up.
TEST(WriteFileTest, SavesKilledAtAnyMomentLeaveTheOldOrTheNewContent) {
  // Two 128 KiB contents that differ in every byte, so a torn or mixed file matches neither.
  const std::string a(128 << 10, 'a'), b(128 << 10, 'b');
  struct Case {
    std::string name;
    std::function<std::string(const testing_support::TempDir&)> setup;  // returns the path saved
    bool may_be_missing;
  };
  const Case cases[] = {
      {"plain", [](const testing_support::TempDir& d) { return d.Write("config.json", "old"); },
       false},
      {"hard link",
       [](const testing_support::TempDir& d) {
         std::string p = d.Write("config.json", "old");
         fs::create_hard_link(p, d.path() + "/backup.json");
         return p;
       },
       false},
      {"symbolic link",
       [](const testing_support::TempDir& d) {
         d.Write("real/target.json", "old");
         fs::create_symlink("real/target.json", d.path() + "/config.json");
         return d.path() + "/config.json";
       },
       false},
      {"dangling link",
       [](const testing_support::TempDir& d) {
         fs::create_directory(d.path() + "/real");
         fs::create_symlink("real/target.json", d.path() + "/config.json");
         return d.path() + "/config.json";
       },
       true},
  };
  std::mt19937 random(12345);
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    const std::string path = c.setup(dir);
    // Kills spread over about two saves.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2; ++i) ASSERT_FALSE(WriteFile(dir.path() + "/probe.json", a, 0600));
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    fs::remove(dir.path() + "/probe.json");
    fs::remove(dir.path() + "/.probe.json.lock");
    if (c.may_be_missing) fs::remove(dir.path() + "/real/target.json");
    // The delay is drawn in microseconds from 0 to the measured span, and at least 1000 µs.
    std::uniform_int_distribution<long> delay(0, std::max<long>(span.count(), 1000));

    for (int round = 0; round < 30; ++round) {
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        // The child saves b and a by turns until it is killed.
        for (unsigned n = 0;; ++n) (void)WriteFile(path, n % 2 ? a : b, 0600);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);

      // After each kill the file must be exactly "old", a or b; only with the dangling link may it
      // be missing, when no save has yet made the target.
      auto content = ReadRegularFile(path, SIZE_MAX);
      if (!content) {
        ASSERT_TRUE(c.may_be_missing && IsMissing(content.error()))
            << c.name << ": " << content.error().Text();
      } else {
        ASSERT_TRUE(*content == "old" || *content == a || *content == b)
            << c.name << ", round " << round << ": " << content->size() << " bytes";
      }
      // A replaced hard-linked file never touches its other name, whatever moment the kill came.
      if (c.name == "hard link") {
        ASSERT_EQ(dir.Read("backup.json"), "old") << round;
      }
      // The link cases keep their symbolic link; the plain and hard-link cases keep a regular
      // file.
      ASSERT_TRUE(fs::is_symlink(path) ==
                  (c.name.find("link") != std::string::npos && c.name != "hard link"));

      // The clean-up must remove the killed child's temporary file, whose process is now gone,
      // from the link's directory and from real/.
      RemoveLeftovers(path);
      for (const std::string& sub : {std::string(), std::string("/real")}) {
        if (!fs::exists(dir.path() + sub)) continue;
        for (const std::string& name : Names(dir.path() + sub))
          ASSERT_EQ(name.find(".tmp"), std::string::npos)
              << c.name << ", round " << round << ": " << name;
      }
    }
  }
}

}  // namespace
}  // namespace hostkit::file_helpers
