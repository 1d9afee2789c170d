/*
 * Tests DiskPersistor's load, save and update against real files in a temporary directory, with
 * FakeRecord as a record whose encoding and decoding each test controls, and tests RawMap's JSON
 * output and how it parses a file's top-level value. Load is shown to create missing directories
 * and a file from the record's defaults, to replace undecodable content, to keep a file holding a
 * wrongly typed value, and to refuse non-regular or oversized files without decoding them. Update
 * hands its callback the file's text only when another writer changed it since this persistor last
 * read or wrote it. Some tests set the replace hook or run as an unprivileged user to stage races
 * and permission failures.
 */
#include "hostkit/configuration/persistor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostkit/common/file_helpers/file_helpers.h"
#include "hostkit/configuration/raw_map.h"
#include "test/harness/process.h"
#include "test/harness/unprivileged.h"

namespace hostkit::configuration {
namespace {

// Returns only the permission bits of path, so results compare directly with values such as 0600.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  // Masking with 07777 drops the file-type bits of st_mode and keeps the permission, setuid,
  // setgid and sticky bits.
  return st.st_mode & 07777;
}

// A record that accepts only the text "good", takes a text holding "mistyped" as one with a
// value of the wrong type there, and writes what it holds.
class FakeRecord : public DataInterface {
 public:
  // Marshal writes held, so a file that reads "defaults" was written from a fresh record.
  std::string held = "defaults";
  std::string mistyped_key = "Key";
  bool fail_marshal = false;
  // Counts Unmarshal calls, so tests can show that a refused file was never decoded.
  int unmarshals = 0;

  support::Result<std::string> Marshal() override {
    if (fail_marshal) return support::Fail("cannot encode");
    return held;
  }
  support::Error Unmarshal(std::string_view bytes) override {
    ++unmarshals;
    if (size_t at = bytes.find("mistyped"); at != std::string_view::npos) {
      // held takes the mistyped text as well, so tests can check that the record kept what it
      // read.
      held = bytes;
      return support::Error::Make<MistypedValue>(mistyped_key, "a string where a number belongs",
                                                 at);
    }
    if (bytes != "good") return support::Error::New("cannot decode");
    held = bytes;
    return {};
  }
};

TEST(DiskPersistorTest, LoadOfAMissingFileWritesTheRecordInNewDirectories) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/home/.pellmor/config.json";
  DiskPersistor p(path);
  EXPECT_FALSE(p.Exists());
  FakeRecord rec;
  // A missing file is not an error: Load writes the record's defaults and returns nothing.
  EXPECT_FALSE(p.Load(rec));
  EXPECT_TRUE(p.Exists());
  EXPECT_EQ(dir.Read("home/.pellmor/config.json"), "defaults");
  // Both directories that Load creates get 0700, and the new file gets 0600.
  EXPECT_EQ(ModeOf(dir.path() + "/home"), 0700u);
  EXPECT_EQ(ModeOf(dir.path() + "/home/.pellmor"), 0700u);
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(DiskPersistorTest, LoadReadsADecodableFileAndReplacesAnUndecodableOne) {
  testing_support::TempDir dir;
  FakeRecord rec;
  DiskPersistor good(dir.Write("good.json", "good"));
  EXPECT_FALSE(good.Load(rec));
  EXPECT_EQ(rec.held, "good");
  EXPECT_EQ(dir.Read("good.json"), "good");

  FakeRecord other;
  DiskPersistor bad(dir.Write("bad.json", "not json"));
  // "not json" fails decoding with a plain error rather than a MistypedValue, so Load writes the
  // defaults over it and still returns no error.
  EXPECT_FALSE(bad.Load(other));
  EXPECT_EQ(dir.Read("bad.json"), "defaults");
}

// Another writer makes the file while the first read writes the record where there was none:
// that writer's file is kept and read, as any file is.
TEST(DiskPersistorTest, AFileMadeWhileTheFirstReadWritesTheRecordIsReadInstead) {
  struct Case {
    // made is what the other writer puts in the file; error is the expected text after the path,
    // empty when none.
    std::string made, error;
  };
  const Case cases[] = {
      {"good", ""},
      {"{\"Key\": mistyped}",
       ": Key at line 1, column 9 is a string where a number belongs; its default is used."},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/config.json";
    // std::exchange flips made on the first call, so the competing file is written only once,
    // however often the hook runs.
    file_helpers::SetBeforeReplaceHookForTest([&, made = false]() mutable {
      if (!std::exchange(made, true)) dir.Write("config.json", c.made);
    });
    DiskPersistor p(path);
    FakeRecord rec;
    support::Error err = p.Load(rec);
    // Cleared before the checks, because the hook captures dir and c by reference and both end
    // with this iteration.
    file_helpers::SetBeforeReplaceHookForTest({});
    EXPECT_EQ(err.Text(), c.error.empty() ? "" : path + c.error) << c.made;
    EXPECT_EQ(rec.held, c.made);
    EXPECT_EQ(dir.Read("config.json"), c.made);
  }
}

// A value of the wrong type costs the file nothing: it is read as far as the record takes it
// and left as it is, with a warning that places the value; a save made next finds the file as
// it was read.
TEST(DiskPersistorTest, AValueOfTheWrongTypeIsReadAsFarAsItGoesAndTheFileKept) {
  testing_support::TempDir dir;
  const std::string content = "{\n  \"Key\": mistyped}";
  const std::string path = dir.Write("config.json", content);
  DiskPersistor p(path);
  FakeRecord rec;
  support::Error err = p.Load(rec);
  ASSERT_TRUE(err.As<DefaultedValueWarning>()) << err.Text();
  EXPECT_EQ(err.Text(), path +
                            ": Key at line 2, column 10 is a string where a number belongs; its "
                            "default is used.");
  EXPECT_EQ(rec.held, content);
  EXPECT_EQ(dir.Read("config.json"), content);
  bool handed_over = true;
  // The file is as Load read it, so the callback gets null for changed; returning nullopt leaves
  // the file unwritten.
  EXPECT_FALSE(p.Update(
      [&](const std::string* changed, bool) -> support::Result<std::optional<std::string>> {
        handed_over = changed != nullptr;
        return std::nullopt;
      }));
  EXPECT_FALSE(handed_over);
}

// The path and the key of the warning are each one line: a line break in either is shown
// escaped, so that none starts a line that reads as the program's own.
TEST(DiskPersistorTest, AWarningShowsTheLineBreaksOfItsPathAndItsKey) {
  testing_support::TempDir dir;
  // The directory name contains a line break, so the warning's path does too.
  ASSERT_EQ(::mkdir((dir.path() + "/home\nFAILED").c_str(), 0700), 0);
  DiskPersistor p(dir.Write("home\nFAILED/config.json", "{\"Key\": mistyped}"));
  FakeRecord rec;
  rec.mistyped_key = "Key\nWarning: x";
  // The line breaks in both the path and the key appear as \x0a, which keeps the warning on one
  // line.
  EXPECT_EQ(p.Load(rec).Text(), dir.path() +
                                    "/home\\x0aFAILED/config.json: Key\\x0aWarning: x at line 1, "
                                    "column 9 is a string where a number belongs; its default is "
                                    "used.");
}

TEST(DiskPersistorTest, ADirectoryThatCannotBeMadeFailsTheWriteToo) {
  testing_support::TempDir dir;
  // A regular file stands where a directory is needed, so the directory cannot be made and the
  // open fails with "not a directory" before any decoding.
  const std::string plain = dir.Write(".doduzivevo", "");
  DiskPersistor p(plain + "/config.json");
  FakeRecord rec;
  support::Error err = p.Load(rec);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "open " + plain + "/config.json: not a directory");
  EXPECT_EQ(rec.unmarshals, 0);
}

TEST(DiskPersistorTest, AFailedEncodingTouchesNoFile) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("config.json", "keep me");
  DiskPersistor p(path);
  FakeRecord rec;
  rec.fail_marshal = true;
  support::Error err = p.Save(rec);
  ASSERT_TRUE(err);
  // The encoder's error is returned unchanged, and the existing file keeps its content.
  EXPECT_EQ(err.Text(), "cannot encode");
  EXPECT_EQ(dir.Read("config.json"), "keep me");
}

TEST(DiskPersistorTest, ARefusedFileIsReturnedAndLeftUntouched) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("config.json", "not json");
  // Mode 0200 gives the owner write but not read permission.
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  // Root would read regardless of the mode, so the load runs as an unprivileged user.
  testing_support::AsUnprivilegedUser(dir.path(), [&] {
    DiskPersistor p(path);
    FakeRecord rec;
    support::Error err = p.Load(rec);
    ASSERT_TRUE(err);
    EXPECT_EQ(err.Text(), "open " + path + ": permission denied");
  });
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(dir.Read("config.json"), "not json");
}

TEST(DiskPersistorTest, WhatIsNotARegularFileOrIsTooLargeIsReportedAndNeverOverwritten) {
  namespace fs = std::filesystem;
  testing_support::TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() + "/fifo.json").c_str(), 0600), 0);
  // A link to a character device shows that the regular-file check applies to what the link names.
  fs::create_symlink("/dev/zero", dir.path() + "/zero.json");
  fs::create_directory(dir.path() + "/dir.json");
  const std::string huge = dir.Write("huge.json", "good");
  // One byte past the limit is enough to be refused.
  ASSERT_EQ(::truncate(huge.c_str(), kMaxFileBytes + 1), 0);
  struct Case {
    std::string name, reason;
  };
  const Case cases[] = {
      {"fifo.json", "not a regular file"},
      {"zero.json", "not a regular file"},
      {"dir.json", "not a regular file"},
      {"huge.json", "file too large (more than 4 MiB)"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.path() + "/" + c.name;
    DiskPersistor p(path);
    FakeRecord rec;
    support::Error err = p.Load(rec);
    ASSERT_TRUE(err) << c.name;
    EXPECT_EQ(err.Text(), "read " + path + ": " + c.reason);
    EXPECT_EQ(rec.unmarshals, 0) << c.name;
    // A save made after all the same fails rather than writes into it.
    int merges = 0;
    // The save fails for every case without calling the callback, so nothing is written into the
    // fifo, the device or the directory.
    EXPECT_TRUE(p.Update([&](const std::string*,
                             bool) -> support::Result<std::optional<std::string>> {
      ++merges;
      return std::string("defaults");
    })) << c.name;
    EXPECT_EQ(merges, 0) << c.name;
  }
  // After the loop, each target is as it was made.
  EXPECT_TRUE(fs::is_fifo(dir.path() + "/fifo.json"));
  EXPECT_EQ(fs::read_symlink(dir.path() + "/zero.json"), "/dev/zero");
  EXPECT_TRUE(fs::is_directory(dir.path() + "/dir.json"));
  EXPECT_EQ(fs::file_size(huge), kMaxFileBytes + 1);
}

TEST(DiskPersistorTest, UpdateHandsOverTheFileOnlyWhenAnotherWriterChangedIt) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("config.json", "good");
  DiskPersistor p(path);
  FakeRecord rec;
  ASSERT_FALSE(p.Load(rec));

  std::vector<std::optional<std::string>> seen;
  std::vector<bool> missing;
  // Wraps Update with a callback that records what was handed over and whether the file was gone,
  // and returns out as the new content.
  auto update = [&](std::string out) {
    return p.Update([&, out](const std::string* changed,
                             bool gone) -> support::Result<std::optional<std::string>> {
      seen.push_back(changed ? std::optional<std::string>(*changed) : std::nullopt);
      missing.push_back(gone);
      return out;
    });
  };
  // Each of the four saves below leaves one entry in seen and one in missing.
  ASSERT_FALSE(update("first"));   // as read
  ASSERT_FALSE(update("second"));  // as this persistor wrote it
  // Only this outside write makes the third save see the file's text.
  dir.Write("config.json", "by another writer");
  ASSERT_FALSE(update("third"));
  std::filesystem::remove(path);
  // Once the file is removed, changed is null and gone is true, and the write recreates the file.
  ASSERT_FALSE(update("fourth"));  // gone: nothing to keep
  EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt,
                                                           "by another writer", std::nullopt}));
  EXPECT_EQ(missing, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(dir.Read("config.json"), "fourth");
  // The recreated file gets 0600 like a file that Load makes.
  EXPECT_EQ(ModeOf(path), 0600u);
}

// A file that no later read takes would stop every run until edited by hand.
TEST(DiskPersistorTest, ContentLargerThanWhatIsReadIsNeverWritten) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("config.json", "good");
  DiskPersistor p(path);
  FakeRecord rec;
  ASSERT_FALSE(p.Load(rec));
  const std::string refused =
      "save " + path +
      ": the new content is larger than the 4 MiB that are read, so the file "
      "was left as it was";
  // One byte over the read limit: Save and Update refuse it with the same message and keep the
  // file.
  rec.held = std::string(kMaxFileBytes + 1, 'x');
  EXPECT_EQ(p.Save(rec).Text(), refused);
  EXPECT_EQ(p.Update([&](const std::string*, bool) -> support::Result<std::optional<std::string>> {
               return rec.held;
             }).Text(),
            refused);
  EXPECT_EQ(dir.Read("config.json"), "good");

  // Exactly kMaxFileBytes is still read, so it is written.
  rec.held.pop_back();  // what is read back is written
  EXPECT_FALSE(p.Save(rec));
  EXPECT_EQ(std::filesystem::file_size(path), kMaxFileBytes);
}

TEST(DiskPersistorTest, LoadThroughADanglingLinkMakesTheFileItNames) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() + "/real");
  std::filesystem::create_symlink("real/target.json", dir.path() + "/config.json");
  DiskPersistor p(dir.path() + "/config.json");
  FakeRecord rec;
  // The link stays a link, and the file it names is created with 0600 and the defaults.
  ASSERT_FALSE(p.Load(rec));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/config.json"));
  EXPECT_EQ(dir.Read("real/target.json"), "defaults");
  EXPECT_EQ(ModeOf(dir.path() + "/real/target.json"), 0600u);
}

TEST(RawMapTest, WritesSortedKeysIndentedWithNumbersAsRead) {
  RawMap raw;
  ASSERT_FALSE(
      raw.Unmarshal(R"({"b": 30, "a": {"z": 1.5, "y": [1, 2.0, "<&>"]}, "C": null, "big": 1e21})"));
  // A new key joins the map, and the output sorts it in byte order, so uppercase keys come before
  // lowercase ones.
  raw.SetField("IAMToken", "Bearer x");
  auto out = raw.Marshal();
  ASSERT_TRUE(out);
  EXPECT_EQ(*out,
            "{\n"
            "  \"C\": null,\n"
            "  \"IAMToken\": \"Bearer x\",\n"
            "  \"a\": {\n"
            "    \"y\": [\n"
            "      1,\n"
            "      2,\n"
            "      \"\\u003c\\u0026\\u003e\"\n"
            "    ],\n"
            "    \"z\": 1.5\n"
            "  },\n"
            "  \"b\": 30,\n"
            "  \"big\": 1e+21\n"
            "}");
}

TEST(RawMapTest, OnlyAnObjectReplacesTheMap) {
  RawMap raw;
  ASSERT_FALSE(raw.Unmarshal(R"({"kept": true})"));
  // Each non-object value and each invalid text returns an error and leaves the map as it was.
  for (std::string_view bad : {"[1]", "\"text\"", "7", "not json"}) {
    EXPECT_TRUE(raw.Unmarshal(bad)) << bad;
    EXPECT_EQ(raw.value().dump(), R"({"kept":true})") << bad;
  }
  // No settings: null, and a file that holds nothing but blanks.
  for (std::string_view none : {"null", "", " \n\t", "\xEF\xBB\xBF\n"}) {
    // The map is refilled before each case so that the emptying can be seen.
    ASSERT_FALSE(raw.Unmarshal(R"({"kept": true})"));
    EXPECT_FALSE(raw.Unmarshal(none)) << none;
    // Each of these inputs empties the map, so Marshal yields "{}".
    EXPECT_EQ(*raw.Marshal(), "{}") << none;
  }
}

}  // namespace
}  // namespace hostkit::configuration
