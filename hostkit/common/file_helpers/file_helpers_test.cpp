#include "hostkit/common/file_helpers/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "test/harness/process.h"
#include "test/harness/unprivileged.h"

namespace hostkit::file_helpers {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Sets the umask for one scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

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

TEST(DirNameTest, Cases) {
  EXPECT_EQ(DirName("/a/b/config.json"), "/a/b");
  EXPECT_EQ(DirName("/config.json"), "/");
  EXPECT_EQ(DirName("config.json"), ".");
  EXPECT_EQ(DirName("a//config.json"), "a");
}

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

  Umask strict(077);
  ASSERT_FALSE(MkdirAll(dir.path() + "/strict", 0777));
  EXPECT_EQ(ModeOf(dir.path() + "/strict"), 0700u);
}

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
  ASSERT_TRUE(got.error().As<PathError>());
  EXPECT_EQ(got.error().As<PathError>()->err(), ENOENT);
}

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

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"config.json"}) << "no temporary file is left";
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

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
  EXPECT_EQ(Names(dir.path() + "/real"), std::vector<std::string>{"target.json"});

  // A dangling link gets its target made through it.
  const std::string dangling = dir.path() + "/dangling.json";
  fs::create_symlink("real/made.json", dangling);
  ASSERT_FALSE(WriteFile(dangling, "made", 0600));
  EXPECT_EQ(dir.Read("real/made.json"), "made");
}

TEST(WriteFileTest, HardLinksAreWrittenThroughInPlace) {
  testing_support::TempDir dir;
  const std::string target = dir.Write("target.json", "old");
  const std::string hard = dir.path() + "/hard.json";
  fs::create_hard_link(target, hard);
  ASSERT_FALSE(WriteFile(hard, "via hard link", 0600));
  EXPECT_EQ(dir.Read("target.json"), "via hard link");
}

TEST(WriteFileTest, LeftoversOfKilledSavesAreRemoved) {
  testing_support::TempDir dir;
  dir.Write("config.json", "old");
  // A process id above any pid_max runs nowhere; the parent of this test runs.
  dir.Write(".config.json.tmp-999999999-0-1", "IAMToken of a killed save");
  const std::string live = ".config.json.tmp-" + std::to_string(::getppid()) + "-0-2";
  dir.Write(live, "a save in progress");
  dir.Write(".other.json.tmp-999999999-0-1", "not ours");
  ASSERT_FALSE(WriteFile(dir.path() + "/config.json", "new", 0600));
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{live, ".other.json.tmp-999999999-0-1", "config.json"}));
}

TEST(WriteFileTest, MissingDirectoryFailsNamingThePath) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/missing/config.json";
  support::Error err = WriteFile(path, "x", 0600);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "open " + path + ": no such file or directory");
}

TEST(WriteFileTest, ADirectoryThatRefusesNewEntriesIsWrittenInPlace) {
  testing_support::TempDir dir;
  const std::string sub = dir.path() + "/locked";
  ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
  const std::string path = sub + "/config.json";
  ASSERT_FALSE(WriteFile(path, "old", 0600));
  ASSERT_EQ(::chmod(sub.c_str(), 0500), 0);
  testing_support::AsUnprivilegedUser(dir.path(), [&] {
    // The directory really refuses a new entry to this user.
    EXPECT_LT(::open((sub + "/other").c_str(), O_WRONLY | O_CREAT, 0600), 0);
    support::Error err = WriteFile(path, "new", 0600);
    EXPECT_FALSE(err) << err.Text();
  });
  ::chmod(sub.c_str(), 0700);
  EXPECT_EQ(dir.Read("locked/config.json"), "new");
  EXPECT_FALSE(std::filesystem::exists(sub + "/other"));
}

}  // namespace
}  // namespace hostkit::file_helpers
