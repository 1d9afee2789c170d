/*
 * Tests the host record object against a real file under a temporary home. A first read writes
 * defaults for a missing file; a file the reader cannot take is left byte for byte with its fault
 * placed by line and column; a mistyped value costs only its own field. Whole-record saves write
 * the record in field order and drop unknown keys, while token saves rewrite only the token keys
 * of the file's own key map. Later tests run saves beside other writers, threads standing in for
 * processes, a change landing mid-save, and persistors that fail.
 */
#include "hostkit/configuration/core_config/pq_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hostkit/common/file_helpers/file_helpers.h"
#include "hostkit/configuration/persistor.h"
#include "support/json.h"
#include "support/strings.h"
#include "test/harness/process.h"
#include "test/harness/unprivileged.h"

namespace hostkit::core_config {
namespace {

// Masks st_mode with 07777 so only the permission, setuid, setgid and sticky bits remain, which is
// what the 0700 and 0600 checks compare. A failed stat is reported with the path.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Builds a three-part dotted token whose middle part is the given claims passed through
// support::Base64Encode. The first part is fixed and the last is a placeholder, so only the claims
// differ between tokens.
std::string Token(std::string_view claims) {
  return "eyJhbGciOiJub25lIn0." + support::Base64Encode(claims, true, false) + ".sig";
}

// The exact bytes a missing file is written with: a two-space indent, keys in the record's field
// order, no trailing newline, PluginRepos as null and SDKVersion empty.
constexpr std::string_view kDefaults = R"({
  "APIEndpoint": "",
  "ConsoleEndpoint": "",
  "CloudType": "",
  "CloudName": "",
  "Region": "",
  "RegionID": "",
  "IAMEndpoint": "",
  "IAMToken": "",
  "IAMRefreshToken": "",
  "Account": {
    "GUID": "",
    "Name": "",
    "Owner": ""
  },
  "ResourceGroup": {
    "GUID": "",
    "Name": "",
    "State": "",
    "Default": false,
    "QuotaID": ""
  },
  "TRAQTargeted": false,
  "TRAQEnvID": "",
  "PluginRepos": null,
  "SSLDisabled": false,
  "Locale": "",
  "Trace": "",
  "ColorEnabled": "",
  "HTTPTimeout": 0,
  "CLIInfoEndpoint": "",
  "CheckCLIVersionDisabled": false,
  "UsageStatsDisabled": false,
  "SDKVersion": "",
  "UpdateCheckInterval": 0,
  "UpdateRetryCheckInterval": 0,
  "UpdateNotificationInterval": 0
})";

// Each test gets a fresh TempDir. Errors the object reports are collected as text in errors_, so a
// test can compare the exact messages and their count.
class PQConfigTest : public ::testing::Test {
 protected:
  std::string dirPath() const { return dir_.path() + "/home/.doduzivevo"; }
  std::string path() const { return dirPath() + "/config.json"; }

  // Each call builds a new object over its own DiskPersistor, so each does a first read of its
  // own. Tests use a second Make to see what a later run would read from the file.
  std::unique_ptr<pqConfig> Make() {
    return createPellmorConfigFromPersistor(
        std::make_shared<configuration::DiskPersistor>(path()),
        [this](const support::Error& e) { errors_.push_back(e.Text()); });
  }
  // Creates the directory first, since a test may plant a file before any save has made it. The
  // content is written as given, so any bytes can be planted, a NUL included.
  void WriteConfig(std::string_view content) {
    std::filesystem::create_directories(dirPath());
    dir_.Write("home/.doduzivevo/config.json", std::string(content));
  }
  std::string ReadConfig() const { return dir_.Read("home/.doduzivevo/config.json"); }
  // Fails the current test when the file is not JSON, but still returns an empty Value, so the
  // checks that follow compare against nothing instead of crashing.
  support::json::Value ParsedConfig() const {
    auto v = support::json::Parse(ReadConfig());
    EXPECT_TRUE(v);
    return v ? *v : support::json::Value();
  }

  testing_support::TempDir dir_;
  std::vector<std::string> errors_;
};

TEST_F(PQConfigTest, MissingFileIsWrittenWithDefaultsAtTheFirstRead) {
  auto cfg = Make();
  EXPECT_EQ(cfg->Locale(), "");
  EXPECT_FALSE(cfg->IsLoggedIn());
  EXPECT_EQ(ReadConfig(), kDefaults);
  // The created directory is checked to be owner-only and the file owner read/write only.
  EXPECT_EQ(ModeOf(dirPath()), 0700u);
  EXPECT_EQ(ModeOf(path()), 0600u);
  EXPECT_TRUE(errors_.empty());
}

// A hand edit's slip must not cost the tokens and settings: a file that the reader does not take
// is left byte for byte, and the error names the fault's place. A file that holds nothing reads
// as no settings and is left as it is too: a host tool that saves in place empties it a moment
// before it writes it.
TEST_F(PQConfigTest, AFileTheReaderDoesNotTakeIsKeptAndItsFaultPlaced) {
  struct Case {
    std::string what, content;
    std::string fault;  // empty: read as no settings, no error
  };
  // Columns are 1-based and count characters, not bytes. In the NUL case the quote, key and colon
  // take columns 1 to 10, so the NUL lands at 16. With é written as two bytes, the comma's brace
  // is still at 16. A byte that is no UTF-8 counts as one column. A byte order mark counts as
  // none. In the deep nesting case the 1001st bracket is the first past the limit.
  const Case cases[] = {
      {"a trailing comma", "{\n  \"IAMToken\": \"Bearer t\",\n  \"Region\": \"us-south\",\n}",
       "invalid character '}' at line 4, column 1"},
      {"a comment", "{\n  // the region\n  \"Region\": \"us-south\"\n}",
       "invalid character '/' at line 2, column 3"},
      {"a NUL", std::string("{\"Region\": \"us-") + '\0' + "south\"}",
       "invalid character '\\x00' at line 1, column 16"},
      {"NaN", R"({"HTTPTimeout": NaN})", "invalid character 'N' at line 1, column 17"},
      {"a truncation", R"({"Region": "us-so)", "unexpected end of JSON input at line 1, column 18"},
      {"an array", "[]", "an array instead of a JSON object at line 1, column 1"},
      {"an array after blanks", "\n  [\"Region\"]",
       "an array instead of a JSON object at line 2, column 3"},
      {"a string", R"("us-south")", "a string instead of a JSON object at line 1, column 1"},
      {"a number", "42", "a number instead of a JSON object at line 1, column 1"},
      {"true", "true", "true instead of a JSON object at line 1, column 1"},
      {"nested too deep", std::string(100000, '['),
       "JSON input nested deeper than 1000 levels at line 1, column 1001"},
      // Columns count characters, as an editor does.
      {"characters before the fault", "{\"R\u00e9gion\": \"\u00e9\",}",
       "invalid character '}' at line 1, column 16"},
      {"a byte that is no UTF-8 before the fault", "{\"Region\": \"\xff\", x}",
       "invalid character 'x' at line 1, column 17"},
      {"a byte that is no UTF-8 at fault", "{\xff}",
       "invalid character '\\xff' at line 1, column 2"},
      {"after a byte order mark", "\xEF\xBB\xBF{,}", "invalid character ',' at line 1, column 2"},
      {"empty", "", ""},
      {"blanks", " \n\t\r\n", ""},
      {"a byte order mark alone", "\xEF\xBB\xBF", ""},
  };
  // errors_ is cleared for each case, and each case builds a fresh object, so each check sees only
  // that case's first read.
  for (const Case& c : cases) {
    errors_.clear();
    WriteConfig(c.content);
    auto cfg = Make();
    EXPECT_EQ(cfg->APIEndpoint(), "") << c.what;
    // An empty fault marks the blank or empty contents, which must raise nothing at all.
    if (c.fault.empty()) {
      EXPECT_TRUE(errors_.empty()) << c.what;
    } else {
      // Exactly one message: the file path, then the fault with its place, then the note that the
      // file was left.
      EXPECT_EQ(errors_,
                std::vector<std::string>{path() + ": " + c.fault + "; the file was left as it was"})
          << c.what;
    }
    // Compared byte for byte, so a NUL, a byte order mark or a stray byte must survive the read
    // untouched.
    EXPECT_EQ(ReadConfig(), c.content) << c.what;
  }
}

// A value of the wrong type for its field takes the field's default; the warning names the
// value as the file writes it, innermost, at its place (of its last occurrence, which is the
// one read), and the file is left as it is.
TEST_F(PQConfigTest, AValueOfTheWrongTypeIsNamedAtItsPlaceAndTheFileKept) {
  struct Case {
    std::string what, content, warning;
  };
  // In the twice-given key case the warning points at column 27, the second value, since the last
  // occurrence is the one read. "past 32 bits" is 2^32, one past what an int32_t field holds;
  // -1e400 overflows even a double. A key in other letter case keeps its file spelling in the
  // warning, while an escaped key is named decoded. "the first of two" shows that only the first
  // mistyped value is reported, though Trace is also wrong.
  const Case cases[] = {
      {"a number for a text", R"({"Region": 5})",
       "Region at line 1, column 12 is a number where a string belongs"},
      {"a text for a yes/no", R"({"SSLDisabled": "false"})",
       "SSLDisabled at line 1, column 17 is a string where true or false belongs"},
      {"a yes/no for a text", R"({"Trace": true})",
       "Trace at line 1, column 11 is true where a string belongs"},
      {"a fraction for an integer", R"({"HTTPTimeout": 2.5})",
       "HTTPTimeout at line 1, column 17 is a number that its field cannot hold"},
      {"past 32 bits", R"({"HTTPTimeout": 4294967296})",
       "HTTPTimeout at line 1, column 17 is a number that its field cannot hold"},
      {"past any double", R"({"UpdateCheckInterval": -1e400})",
       "UpdateCheckInterval at line 1, column 25 is a number that its field cannot hold"},
      {"a text for a record", R"({"Account": "acct"})",
       "Account at line 1, column 13 is a string where an object belongs"},
      {"within a record", R"({"Account": {"Name": "n", "GUID": 5}})",
       "Account.GUID at line 1, column 35 is a number where a string belongs"},
      {"within a list", R"({"PluginRepos": [{"Name": "a", "URL": "u"}, {"Name": "b", "URL": 7}]})",
       "PluginRepos[1].URL at line 1, column 66 is a number where a string belongs"},
      {"an object for a list", R"({"PluginRepos": {"Name": "a"}})",
       "PluginRepos at line 1, column 17 is an object where an array belongs"},
      {"a key in other letter case", R"({"httptimeout": "60"})",
       "httptimeout at line 1, column 17 is a string where a number belongs"},
      {"a key written with an escape", R"({"Re\u0067ion": 5})",
       "Region at line 1, column 17 is a number where a string belongs"},
      {"a key given twice", R"({"Region": "a", "Region": 5})",
       "Region at line 1, column 27 is a number where a string belongs"},
      {"the first of two", "{\"Region\": 5,\n \"Trace\": 6}",
       "Region at line 1, column 12 is a number where a string belongs"},
      {"after characters and a byte order mark",
       "\xEF\xBB\xBF{\"Locale\": \"\u00e9\",\n \"x\": 1, \"Trace\": true}",
       "Trace at line 2, column 19 is true where a string belongs"},
      {"after a byte that is no UTF-8", "{\"Locale\": \"\xff\", \"Trace\": 1}",
       "Trace at line 1, column 26 is a number where a string belongs"},
  };
  // In every case Trace is either absent or the mistyped field, so it must read as its empty
  // default, which shows the read went on past the fault.
  for (const Case& c : cases) {
    errors_.clear();
    WriteConfig(c.content);
    auto cfg = Make();
    EXPECT_EQ(cfg->Trace(), "") << c.what;
    // One warning per file, even where the file holds two mistyped values.
    EXPECT_EQ(errors_,
              std::vector<std::string>{path() + ": " + c.warning + "; its default is used."})
        << c.what;
    // The first read writes nothing back, so the mistyped value is not replaced by its default.
    EXPECT_EQ(ReadConfig(), c.content) << c.what;
  }
}

// A save finds the file broken by a hand edit made since the first read: it is left as it is.
TEST_F(PQConfigTest, ASaveLeavesAFileThatTheReaderNoLongerTakes) {
  WriteConfig(R"({"Region": "us-south"})");
  auto cfg = Make();
  ASSERT_EQ(cfg->CurrentRegion().Name, "us-south");
  // The trailing comma puts the fault at column 20, the closing brace after the comma at 19.
  const std::string edited = R"({"Region": "eu-de",})";
  WriteConfig(edited);
  // The change stays in memory. Its save reports the fault instead of overwriting the hand-edited
  // file.
  cfg->SetLocale("de_DE");
  EXPECT_EQ(errors_,
            std::vector<std::string>{path() + ": invalid character '}' at line 1, column 20; the "
                                              "file was left as it was"});
  EXPECT_EQ(ReadConfig(), edited);
  EXPECT_EQ(cfg->Locale(), "de_DE");
}

TEST_F(PQConfigTest, TokenSaveKeepsUnknownKeysSortedAndWholeSaveDropsThem) {
  WriteConfig(R"({"Zeta": {"b": 1, "a": [true, 2.5]}, "APIEndpoint": "https://api.example",
                  "HTTPTimeout": 30, "locale": "fr_FR"})");
  auto cfg = Make();
  EXPECT_EQ(cfg->Locale(), "fr_FR");  // the key matches without regard to case
  EXPECT_EQ(cfg->HTTPTimeout(), 30);
  // A token save writes the file's own key map sorted by bytes, so uppercase Zeta comes before
  // lowercase locale. Nested objects are sorted too, number 2.5 is kept as written, and no
  // SDKVersion is added.
  cfg->SetIAMToken("Bearer new");
  EXPECT_EQ(ReadConfig(), R"({
  "APIEndpoint": "https://api.example",
  "HTTPTimeout": 30,
  "IAMToken": "Bearer new",
  "Zeta": {
    "a": [
      true,
      2.5
    ],
    "b": 1
  },
  "locale": "fr_FR"
})");
  EXPECT_EQ(cfg->IAMToken(), "Bearer new");

  // A whole save writes the record instead. The unknown Zeta and the lowercase locale key go,
  // Locale carries the new value, SDKVersion is stamped 0.3.0, and the token and timeout read or
  // set earlier stay.
  cfg->SetLocale("de_DE");
  support::json::Value file = ParsedConfig();
  EXPECT_FALSE(file.contains("Zeta"));
  EXPECT_FALSE(file.contains("locale"));
  EXPECT_EQ(file["Locale"], "de_DE");
  EXPECT_EQ(file["SDKVersion"], "0.3.0");
  EXPECT_EQ(file["IAMToken"], "Bearer new");
  EXPECT_EQ(file["HTTPTimeout"], 30);
  EXPECT_EQ(file.begin().key(), "APIEndpoint");  // record order again

  // After a whole save the key map is the record's: a token save keeps every record key.
  cfg->SetIAMRefreshToken("refresh");
  support::json::Value after = ParsedConfig();
  EXPECT_EQ(after["Locale"], "de_DE");
  EXPECT_EQ(after["SDKVersion"], "0.3.0");
  EXPECT_EQ(after["IAMRefreshToken"], "refresh");
  // The same key count shows the token save added and dropped nothing once the key map became the
  // record's.
  EXPECT_EQ(after.size(), file.size());
}

// With no file at first, only the token keys are written, with no defaults around them. SDKVersion
// stays empty in memory through token saves.
TEST_F(PQConfigTest, TokenSavesAfterAMissingFileWriteTheTokenKeysAlone) {
  auto cfg = Make();
  cfg->SetIAMToken("Bearer a");
  EXPECT_EQ(ReadConfig(), "{\n  \"IAMToken\": \"Bearer a\"\n}");
  cfg->SetIAMRefreshToken("r");
  EXPECT_EQ(ReadConfig(), "{\n  \"IAMRefreshToken\": \"r\",\n  \"IAMToken\": \"Bearer a\"\n}");
  EXPECT_EQ(cfg->SDKVersion(), "");
}

// The reader takes a key in any case, the last that names the field winning, while keys are
// written in byte order: a token saved under another spelling than the one read would lose to
// the old value at the next read. So a token goes under the key the read took, the other
// spellings of it go, and every other key stays as the file holds it.
TEST_F(PQConfigTest, ATokenIsSavedUnderTheKeyTheReadTookAndTheOtherSpellingsGo) {
  struct Case {
    std::string what, file, saved;
  };
  // The reader takes the last key that folds to the field name. In the second case that is
  // iamToken and iamrefreshtoken, so the new pair goes there and both record spellings go. In the
  // third case the record spellings come last and win. In the last case the Kelvin-sign spelling
  // folds to IAMToken and comes last, so it takes the token, while the refresh token keeps its
  // record spelling.
  const Case cases[] = {
      {"written by hand", R"({"iamtoken": "Bearer old", "iamrefreshtoken": "old",
         "locale": "de_DE", "Zeta": {"b": 1}})",
       "{\n  \"Zeta\": {\n    \"b\": 1\n  },\n  \"iamrefreshtoken\": \"new\",\n"
       "  \"iamtoken\": \"Bearer new\",\n  \"locale\": \"de_DE\"\n}"},
      {"both spellings, the hand-written one last",
       R"({"IAMToken": "Bearer a", "IAMRefreshToken": "a", "iamToken": "Bearer old",
         "iamrefreshtoken": "old"})",
       "{\n  \"iamToken\": \"Bearer new\",\n  \"iamrefreshtoken\": \"new\"\n}"},
      {"both spellings, the record's one last",
       R"({"iamtoken": "Bearer a", "iamrefreshtoken": "a", "IAMToken": "Bearer old",
         "IAMRefreshToken": "old"})",
       "{\n  \"IAMRefreshToken\": \"new\",\n  \"IAMToken\": \"Bearer new\"\n}"},
      // The Kelvin sign folds to "k", as the reader matches keys.
      {"a spelling that folds outside ASCII",
       R"({"IAMToken": "Bearer a", "IAMTo\u212Aen": "Bearer old", "IAMRefreshToken": "old"})",
       "{\n  \"IAMRefreshToken\": \"new\",\n  \"IAMTo\xE2\x84\xAA"
       "en\": \"Bearer new\"\n}"},
  };
  for (const Case& c : cases) {
    WriteConfig(c.file);
    auto cfg = Make();
    ASSERT_EQ(cfg->IAMRefreshToken(), "old") << c.what;
    // An Error that tests false means the save did not fail; what actually landed is checked next.
    ASSERT_FALSE(cfg->StoreRefreshedIAMTokens("old", "Bearer new", "new")) << c.what;
    EXPECT_EQ(ReadConfig(), c.saved) << c.what;
    // A second object reads the file afresh, showing that the spelling saved is the one the next
    // read takes.
    auto next = Make();
    EXPECT_EQ(next->IAMToken(), "Bearer new") << c.what;
    EXPECT_EQ(next->IAMRefreshToken(), "new") << c.what;
  }

  // A token alone, too.
  WriteConfig(R"({"IAMToken": "Bearer a", "iamtoken": "Bearer old"})");
  // SetIAMToken follows the same rule: the later lowercase key took the read, so it gets the new
  // value and IAMToken is dropped.
  Make()->SetIAMToken("Bearer new");
  EXPECT_EQ(ReadConfig(), "{\n  \"iamtoken\": \"Bearer new\"\n}");
  EXPECT_TRUE(errors_.empty());
}

// The field of the wrong type takes its default and the rest is read; nothing is written, and a
// token save changes the tokens only, keeping that value as written, also one that another
// writer wrote since the first read.
TEST_F(PQConfigTest, AWrongTypedFieldKeepsTheRestAlsoThroughALaterTokenSave) {
  // HTTPTimeout is the mistyped field, on the third line of this raw string at column 17, the
  // opening quote of "30s".
  const std::string content =
      R"({"APIEndpoint": "https://api.example", "Region": "us-south", "RegionID": "r-1",
 "Account": {"GUID": "g", "Name": "n", "Owner": "o"}, "SDKVersion": "0.2.0",
 "HTTPTimeout": "30s"})";
  WriteConfig(content);
  auto cfg = Make();
  EXPECT_EQ(cfg->APIEndpoint(), "https://api.example");
  EXPECT_EQ(cfg->HTTPTimeout(), 0);
  EXPECT_EQ(cfg->CurrentAccount().Owner, "o");
  EXPECT_EQ(errors_,
            std::vector<std::string>{path() + ": HTTPTimeout at line 3, column 17 is a string "
                                              "where a number belongs; its default is used."});
  EXPECT_EQ(ReadConfig(), content);

  // A token save keeps the mistyped "30s" as the file wrote it, not the default 0 the record
  // holds, along with every other key read.
  cfg->SetIAMToken("Bearer t");
  support::json::Value file = ParsedConfig();
  EXPECT_EQ(file["IAMToken"], "Bearer t");
  EXPECT_EQ(file["HTTPTimeout"], "30s");
  EXPECT_EQ(file["SDKVersion"], "0.2.0");
  EXPECT_EQ(file["APIEndpoint"], "https://api.example");
  EXPECT_EQ(file["Region"], "us-south");
  EXPECT_EQ(file["RegionID"], "r-1");
  EXPECT_EQ(file["Account"]["GUID"], "g");
  EXPECT_EQ(file["Account"]["Owner"], "o");

  // Another writer replaces the file. The next token save writes into that content, so its own
  // mistyped value and unknown key stay, and keys known only from the first read do not come back.
  WriteConfig(R"({"IAMRefreshToken": "r", "HTTPTimeout": "45s", "Zeta": 1})");
  cfg->SetIAMToken("Bearer u");
  EXPECT_EQ(ReadConfig(),
            "{\n  \"HTTPTimeout\": \"45s\",\n  \"IAMRefreshToken\": \"r\",\n  \"IAMToken\": "
            "\"Bearer u\",\n  \"Zeta\": 1\n}");
  // Still one message: the mistyped value the other writer left raises no new warning at the token
  // save.
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(PQConfigTest, AnUnreadableFileIsLeftUntouchedAndReported) {
  WriteConfig(R"({"Locale": "fr_FR"})");
  // Mode 0200 makes the file write-only. The read runs as an unprivileged user, since a privileged
  // one could still open it.
  ASSERT_EQ(::chmod(path().c_str(), 0200), 0);
  testing_support::AsUnprivilegedUser(dir_.path(), [&] {
    auto cfg = Make();
    EXPECT_EQ(cfg->Locale(), "");
    EXPECT_FALSE(cfg->IsLoggedIn());
    // The open failure is the only error, and the file is not replaced with defaults.
    EXPECT_EQ(errors_, std::vector<std::string>{"open " + path() + ": permission denied"});
  });
  ::chmod(path().c_str(), 0600);
  EXPECT_EQ(ReadConfig(), R"({"Locale": "fr_FR"})");
}

// A file holding JSON null reads as no settings, raises nothing and is not rewritten. A token save
// then writes an object holding just its key.
TEST_F(PQConfigTest, AFileHoldingNullIsKeptAndTokenSavesWriteTheirKeys) {
  WriteConfig("null");
  auto cfg = Make();
  EXPECT_EQ(cfg->Locale(), "");
  EXPECT_EQ(ReadConfig(), "null");
  cfg->SetIAMToken("Bearer n");
  EXPECT_EQ(ReadConfig(), "{\n  \"IAMToken\": \"Bearer n\"\n}");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PQConfigTest, GettersAnswerFromTheRecord) {
  // RegionID is set but Region is empty; the account has a name but no GUID, and the group a GUID
  // but no name. Each lacks one of its two parts, and each counts as not targeted.
  WriteConfig(R"({"APIEndpoint": "https://api", "RegionID": "r-1", "Region": "",
                  "Account": {"GUID": "", "Name": "acct"},
                  "ResourceGroup": {"GUID": "rg", "Name": ""},
                  "PluginRepos": [{"Name": "Korvo Cloud", "URL": "https://repo"}],
                  "UpdateCheckInterval": 86400000000000, "TRAQTargeted": true,
                  "SSLDisabled": true, "Trace": "true", "ColorEnabled": "false"})");
  auto cfg = Make();
  EXPECT_TRUE(cfg->HasAPIEndpoint());
  EXPECT_EQ(cfg->CurrentRegion(), (Region{"r-1", ""}));
  EXPECT_FALSE(cfg->HasTargetedRegion());
  EXPECT_FALSE(cfg->HasTargetedAccount());
  EXPECT_FALSE(cfg->HasTargetedResourceGroup());
  EXPECT_TRUE(cfg->HasTargetedTRAQ());
  EXPECT_TRUE(cfg->IsSSLDisabled());
  EXPECT_EQ(cfg->Trace(), "true");
  EXPECT_EQ(cfg->ColorEnabled(), "false");
  // 86400000000000 ns is 86,400 seconds, which is 24 hours.
  EXPECT_EQ(cfg->UpdateCheckInterval(), std::chrono::hours(24));

  // The lookup name differs from the stored one only in letter case and still matches.
  auto [found, ok] = cfg->PluginRepo("KORVO cloud");
  EXPECT_TRUE(ok);
  EXPECT_EQ(found.URL, "https://repo");
  EXPECT_FALSE(cfg->PluginRepo("other").second);

  cfg->SetRegion({"r-2", "eu-de"});
  cfg->SetAccount({"g", "acct", "me"});
  cfg->SetResourceGroup({"rg", "default", "ACTIVE", true, "q"});
  EXPECT_EQ(cfg->CurrentRegion(), (Region{"r-2", "eu-de"}));
  EXPECT_TRUE(cfg->HasTargetedRegion());
  EXPECT_TRUE(cfg->HasTargetedAccount());
  EXPECT_TRUE(cfg->HasTargetedResourceGroup());
  support::json::Value file = ParsedConfig();
  EXPECT_EQ(file["Region"], "eu-de");
  EXPECT_EQ(file["RegionID"], "r-2");
  EXPECT_EQ(file["ResourceGroup"]["QuotaID"], "q");
  // Nanoseconds are written back as the same integer after the chrono round trip.
  EXPECT_EQ(file["UpdateCheckInterval"], 86400000000000LL);
}

TEST_F(PQConfigTest, PluginRepoListChanges) {
  WriteConfig(R"({"PluginRepos": [{"Name": "A", "URL": "1"}, {"Name": "b", "URL": "2"}]})");
  auto cfg = Make();
  cfg->SetPluginRepo({"a", "3"});  // a same name is added, not replaced
  // Removal matches case-insensitively: "B" removes the entry named "b".
  cfg->UnsetPluginRepo("B");
  EXPECT_EQ(cfg->PluginRepos(), (std::vector<PluginRepo>{{"A", "1"}, {"a", "3"}}));
  cfg->UnsetPluginRepo("a");  // the first match only
  EXPECT_EQ(cfg->PluginRepos(), (std::vector<PluginRepo>{{"a", "3"}}));

  WriteConfig(R"({"Locale": "en_US"})");
  auto other = Make();
  other->UnsetPluginRepo("none");  // nothing matches: still rewritten and stamped
  support::json::Value file = ParsedConfig();
  EXPECT_EQ(file["SDKVersion"], "0.3.0");
  // PluginRepos stays null, since the list was never set. The Locale read from the file survives
  // this whole save.
  EXPECT_EQ(file["PluginRepos"], nullptr);
  EXPECT_EQ(file["Locale"], "en_US");
}

TEST_F(PQConfigTest, ClearSessionAndUnsetAPI) {
  WriteConfig(R"({"APIEndpoint": "https://api", "Region": "us-south", "RegionID": "r",
                  "ConsoleEndpoint": "c", "IAMEndpoint": "i", "CloudName": "n", "CloudType": "t",
                  "IAMToken": "Bearer x", "IAMRefreshToken": "y", "Locale": "en_US",
                  "Account": {"GUID": "g"}, "ResourceGroup": {"GUID": "rg", "Name": "d"}})");
  auto cfg = Make();
  // UnsetAPI empties the endpoint, cloud and region keys, but leaves the tokens and the account.
  cfg->UnsetAPI();
  support::json::Value file = ParsedConfig();
  for (const char* key : {"APIEndpoint", "Region", "RegionID", "ConsoleEndpoint", "IAMEndpoint",
                          "CloudName", "CloudType"})
    EXPECT_EQ(file[key], "") << key;
  EXPECT_EQ(file["IAMToken"], "Bearer x");
  EXPECT_EQ(file["Account"]["GUID"], "g");

  // ClearSession empties the tokens, the account and the resource group, while user settings such
  // as Locale stay.
  cfg->ClearSession();
  file = ParsedConfig();
  EXPECT_EQ(file["IAMToken"], "");
  EXPECT_EQ(file["IAMRefreshToken"], "");
  EXPECT_EQ(file["Account"]["GUID"], "");
  EXPECT_EQ(file["ResourceGroup"]["Name"], "");
  EXPECT_EQ(file["Locale"], "en_US");
}

TEST_F(PQConfigTest, ClaimGetters) {
  auto cfg = Make();
  // UserEmail, IAMID and JXOAccountID are read from the token's claims. UserDisplayText gives the
  // email when there is one, otherwise sub, and text that is no token gives empty results.
  cfg->SetIAMToken("Bearer " + Token(R"({"iam_id": "iam-1", "email": "a@b", "sub": "subj",
                                         "account": {"jxo": "j-1"}})"));
  EXPECT_EQ(cfg->UserEmail(), "a@b");
  EXPECT_EQ(cfg->UserDisplayText(), "a@b");
  EXPECT_EQ(cfg->IAMID(), "iam-1");
  EXPECT_EQ(cfg->JXOAccountID(), "j-1");
  cfg->SetIAMToken("Bearer " + Token(R"({"sub": "service-1"})"));
  EXPECT_EQ(cfg->UserEmail(), "");
  EXPECT_EQ(cfg->UserDisplayText(), "service-1");
  cfg->SetIAMToken("not a token");
  EXPECT_EQ(cfg->UserDisplayText(), "");
}

// ---- saves beside other writers ----

TEST_F(PQConfigTest, SavesKeepWhatAnotherWriterSavedSinceTheFirstRead) {
  WriteConfig(R"({"Region": "us-south", "RegionID": "r-1", "IAMToken": "Bearer t-0",
                  "IAMRefreshToken": "rt-0", "Zeta": 1, "SDKVersion": "0.3.0"})");
  // Both objects do their first read now, before the file changes under them.
  auto refresher = Make();
  auto stale = Make();
  ASSERT_TRUE(refresher->IsLoggedIn());
  ASSERT_TRUE(stale->IsLoggedIn());
  // The host tool changes the region and adds a key of its own meanwhile.
  WriteConfig(R"({"Region": "eu-de", "RegionID": "r-2", "IAMToken": "Bearer t-0",
                  "IAMRefreshToken": "rt-0", "Zeta": 1, "HostOnly": [true], "SDKVersion": "0.3.0"})");

  // The pair is written into the file as it stands, so the host tool's region and its HostOnly key
  // stay around the new tokens.
  refresher->SetIAMTokens("Bearer t-1", "rt-1");
  EXPECT_EQ(ReadConfig(), R"({
  "HostOnly": [
    true
  ],
  "IAMRefreshToken": "rt-1",
  "IAMToken": "Bearer t-1",
  "Region": "eu-de",
  "RegionID": "r-2",
  "SDKVersion": "0.3.0",
  "Zeta": 1
})");
  // The run keeps answering from what it read first.
  EXPECT_EQ(refresher->CurrentRegion(), (Region{"r-1", "us-south"}));

  // A whole save of an object that read the file before both changes keeps them too (and, as
  // every whole save, drops the keys the record does not know).
  stale->SetLocale("de_DE");
  support::json::Value file = ParsedConfig();
  EXPECT_EQ(file["Region"], "eu-de");
  EXPECT_EQ(file["IAMToken"], "Bearer t-1");
  EXPECT_EQ(file["IAMRefreshToken"], "rt-1");
  EXPECT_EQ(file["Locale"], "de_DE");
  // HostOnly goes, as in any whole save. The other writer's region and tokens stay, because the
  // whole save takes from the file each field this object did not change.
  EXPECT_FALSE(file.contains("HostOnly"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PQConfigTest, ConcurrentTokenSavesAndRegionChangesLoseNothing) {
  WriteConfig(R"({"Region": "r-0", "RegionID": "id-0", "IAMToken": "Bearer t-0",
                  "IAMRefreshToken": "rt-0", "SDKVersion": "0.3.0"})");
  std::mutex mu;
  std::vector<std::string> errors;
  auto make = [&] {
    return createPellmorConfigFromPersistor(std::make_shared<configuration::DiskPersistor>(path()),
                                            [&](const support::Error& e) {
                                              std::lock_guard lock(mu);
                                              errors.push_back(e.Text());
                                            });
  };
  // Each object stands for a process: its own first read, its own descriptors and lock.
  std::vector<std::unique_ptr<pqConfig>> refreshers;
  // All twelve objects do their first read before any thread starts, so each holds rt-0.
  for (int i = 0; i < 12; ++i) {
    refreshers.push_back(make());
    ASSERT_TRUE(refreshers.back()->IsLoggedIn());
  }
  auto host = make();
  ASSERT_EQ(host->CurrentRegion().Name, "r-0");

  std::vector<std::thread> threads;
  for (int i = 0; i < 12; ++i)
    threads.emplace_back([&, i] {
      const std::string n = std::to_string(i + 1);
      refreshers[i]->SetIAMTokens("Bearer t-" + n, "rt-" + n);
    });
  // The host thread saves twenty regions in order, so whatever the interleaving, the last saved is
  // r-20 with id-20.
  threads.emplace_back([&] {
    for (int k = 1; k <= 20; ++k)
      host->SetRegion({"id-" + std::to_string(k), "r-" + std::to_string(k)});
  });
  for (auto& t : threads) t.join();

  // The streamed errors.front() is evaluated only when the expectation fails, that is, when errors
  // is not empty.
  EXPECT_TRUE(errors.empty()) << errors.front();
  support::json::Value file = ParsedConfig();
  EXPECT_EQ(file["Region"], "r-20");
  EXPECT_EQ(file["RegionID"], "id-20");
  const std::string token = file["IAMToken"];
  // substr(9) drops the nine characters of "Bearer t-" and leaves the refresher's number. The
  // refresh token must carry the same number, so both keys came from one SetIAMTokens call.
  ASSERT_TRUE(token.starts_with("Bearer t-")) << token;
  EXPECT_NE(token, "Bearer t-0");
  EXPECT_EQ(file["IAMRefreshToken"], "rt-" + token.substr(9)) << "a pair from one refresh";
}

// A refresh's pair goes only into a file that still holds the refresh token it was made with;
// a login, a logout or another run's refresh meanwhile stays as its writer left it.
TEST_F(PQConfigTest, ARefreshedPairIsSavedOnlyOverTheRefreshTokenItWasMadeWith) {
  const std::string before = R"({"Region": "us-south", "IAMToken": "Bearer t-0",
    "IAMRefreshToken": "rt-0", "SDKVersion": "0.3.0"})";
  struct Case {
    std::string what;
    std::optional<std::string> meanwhile;  // what another writer left; nullopt: the file is gone
    bool stored;
  };
  // stored is true only where the file still holds rt-0 as its refresh token. A changed region
  // alone does not block the save, while a logout's empty token, another pair, text that is not
  // JSON, or a missing file does.
  const Case cases[] = {
      {"no other writer", before, true},
      {"the region changed",
       R"({"Region": "eu-de", "IAMToken": "Bearer t-0", "IAMRefreshToken": "rt-0",
           "SDKVersion": "0.3.0"})",
       true},
      {"another account logged in",
       R"({"Region": "us-south", "IAMToken": "Bearer other", "IAMRefreshToken": "other-rt",
           "Account": {"GUID": "acc-2", "Name": "Other", "Owner": "o"}, "SDKVersion": "0.3.0"})",
       false},
      {"logged out",
       R"({"Region": "us-south", "IAMToken": "", "IAMRefreshToken": "", "SDKVersion": "0.3.0"})",
       false},
      {"another run refreshed",
       R"({"Region": "us-south", "IAMToken": "Bearer t-2", "IAMRefreshToken": "rt-2",
           "SDKVersion": "0.3.0"})",
       false},
      {"not JSON now", "not json", false},
      {"removed", std::nullopt, false},
  };
  for (const Case& c : cases) {
    errors_.clear();
    WriteConfig(before);
    auto cfg = Make();
    ASSERT_EQ(cfg->IAMRefreshToken(), "rt-0") << c.what;
    if (c.meanwhile) {
      WriteConfig(*c.meanwhile);
    } else {
      std::filesystem::remove(path());
    }
    // A skipped save is not a failure either, so the Error must test false in every case.
    EXPECT_FALSE(cfg->StoreRefreshedIAMTokens("rt-0", "Bearer t-1", "rt-1")) << c.what;
    // This run goes on with its new pair in any case.
    EXPECT_EQ(cfg->IAMToken(), "Bearer t-1") << c.what;
    EXPECT_EQ(cfg->IAMRefreshToken(), "rt-1") << c.what;
    // Nothing reaches the handler, not even for the file that is no longer JSON.
    EXPECT_TRUE(errors_.empty()) << c.what;
    if (!c.meanwhile) {
      // A removed file is not recreated by the guarded save.
      EXPECT_FALSE(std::filesystem::exists(path())) << c.what;
      continue;
    }
    if (!c.stored) {
      EXPECT_EQ(ReadConfig(), *c.meanwhile) << c.what;
      continue;
    }
    support::json::Value file = ParsedConfig();
    EXPECT_EQ(file["IAMToken"], "Bearer t-1") << c.what;
    EXPECT_EQ(file["IAMRefreshToken"], "rt-1") << c.what;
    // The region compared is the other writer's, so only the token keys changed.
    EXPECT_EQ(file["Region"], support::json::Parse(*c.meanwhile)->at("Region")) << c.what;
  }

  // A later save of the same run does not bring the pair it kept back either.
  WriteConfig(before);
  auto cfg = Make();
  ASSERT_TRUE(cfg->IsLoggedIn());
  WriteConfig(R"({"IAMToken": "Bearer other", "IAMRefreshToken": "other-rt"})");
  // The guarded save is skipped here. The whole save that follows must not write this object's new
  // pair over the other login either.
  EXPECT_FALSE(cfg->StoreRefreshedIAMTokens("rt-0", "Bearer t-1", "rt-1"));
  cfg->SetLocale("de_DE");
  support::json::Value file = ParsedConfig();
  EXPECT_EQ(file["Locale"], "de_DE");
  EXPECT_EQ(file["IAMToken"], "Bearer other");
  EXPECT_EQ(file["IAMRefreshToken"], "other-rt");
}

// The host tool writes the file without the save lock, so its change may land while a save's new
// content goes to disk, after the save read the file: the change stays, and the save is made
// again from it (a refreshed pair then only over the refresh token it was made with).
TEST_F(PQConfigTest, AChangeThatLandsWhileASaveIsWrittenIsKept) {
  const std::string before = R"({"Region": "us-south", "IAMToken": "Bearer t-0",
    "IAMRefreshToken": "rt-0", "SDKVersion": "0.3.0"})";
  const std::string logged_out =
      R"({"Region": "us-south", "IAMToken": "", "IAMRefreshToken": "", "SDKVersion": "0.3.0"})";
  const std::string moved = R"({"Region": "eu-de", "IAMToken": "Bearer t-0",
    "IAMRefreshToken": "rt-0", "SDKVersion": "0.3.0"})";
  struct Case {
    std::string what, meanwhile;
    bool in_place;  // written into the file, else renamed over it
    bool refresh;   // a refreshed pair, else a whole-record save (SetLocale)
  };
  const Case cases[] = {
      {"a logout renamed in", logged_out, false, true},
      {"a logout written in place", logged_out, true, true},
      {"another region, then a refreshed pair", moved, false, true},
      {"another region, then a whole save", moved, false, false},
  };
  for (const Case& c : cases) {
    errors_.clear();
    WriteConfig(before);
    auto cfg = Make();
    ASSERT_TRUE(cfg->IsLoggedIn()) << c.what;
    int landed = 0;
    // The hook runs just before a save's new content replaces the file. It lands the other
    // writer's change either by writing into the file or by renaming a side file over it.
    file_helpers::SetBeforeReplaceHookForTest([&] {
      // Only the first call lands the change. Later calls, from the save being made again, only
      // count.
      if (landed++) return;
      if (c.in_place) {
        WriteConfig(c.meanwhile);
        return;
      }
      dir_.Write("home/.doduzivevo/config.json.new", c.meanwhile);
      std::filesystem::rename(dirPath() + "/config.json.new", path());
    });
    if (c.refresh) {
      EXPECT_FALSE(cfg->StoreRefreshedIAMTokens("rt-0", "Bearer t-1", "rt-1")) << c.what;
    } else {
      cfg->SetLocale("de_DE");
    }
    // Clears the hook so that later saves and tests run without it.
    file_helpers::SetBeforeReplaceHookForTest({});
    // At least one call shows that the hook fired inside the save.
    EXPECT_GE(landed, 1) << c.what;
    EXPECT_TRUE(errors_.empty()) << c.what;
    EXPECT_EQ(cfg->IAMToken(), c.refresh ? "Bearer t-1" : "Bearer t-0") << c.what;
    // After a logout landed mid-save, the refreshed pair must not appear, and the file stays
    // exactly as the logout left it.
    if (c.meanwhile == logged_out) {
      EXPECT_EQ(ReadConfig(), logged_out) << c.what;
      continue;
    }
    support::json::Value file = ParsedConfig();
    EXPECT_EQ(file["Region"], "eu-de") << c.what;
    EXPECT_EQ(file["IAMToken"], c.refresh ? "Bearer t-1" : "Bearer t-0") << c.what;
    // A whole save adds Locale next to the new region. A refreshed pair writes only the token
    // keys, so no Locale appears.
    EXPECT_EQ(file.value("Locale", ""), c.refresh ? "" : "de_DE") << c.what;
  }
}

// A disk persistor whose next save can be made to fail.
class FlakyPersistor : public configuration::DiskPersistor {
 public:
  using DiskPersistor::DiskPersistor;
  bool fail_next = false;
  support::Error Update(const configuration::Merge& merge) override {
    // std::exchange clears the flag as it reads it, so each setting fails exactly one Update.
    if (std::exchange(fail_next, false)) return support::Error::New("write config.json: disk full");
    return DiskPersistor::Update(merge);
  }
};

TEST_F(PQConfigTest, AChangeWhoseSaveFailedIsWrittenByTheNextSaveIntoTheFileAsItStands) {
  WriteConfig(R"({"Region": "us-south", "SDKVersion": "0.3.0"})");
  auto persistor = std::make_shared<FlakyPersistor>(path());
  auto cfg = createPellmorConfigFromPersistor(
      persistor, [this](const support::Error& e) { errors_.push_back(e.Text()); });
  ASSERT_EQ(cfg->Locale(), "");
  persistor->fail_next = true;
  // The failed save reaches the handler, while the object's memory keeps the new Locale.
  cfg->SetLocale("fr_FR");
  EXPECT_EQ(errors_, std::vector<std::string>{"write config.json: disk full"});
  WriteConfig(R"({"Region": "eu-de", "SDKVersion": "0.3.0"})");
  // The next save goes into the file as another writer left it. It carries both the earlier failed
  // change and the new one, while the file's new region stays.
  cfg->SetTrace("true");
  support::json::Value file = ParsedConfig();
  EXPECT_EQ(file["Locale"], "fr_FR");
  EXPECT_EQ(file["Trace"], "true");
  EXPECT_EQ(file["Region"], "eu-de");
}

// A persistor whose reads fail; it counts what is asked of it.
class FailingPersistor : public configuration::Persistor {
 public:
  // Atomic, because ConcurrentFirstOperationsReadOnce touches these counters from eight threads.
  std::atomic<int> loads{0};
  std::atomic<int> saves{0};
  // Reports the file as present, so a first read calls Load, which fails and is counted.
  bool Exists() const override { return true; }
  support::Error Load(configuration::DataInterface&) override {
    ++loads;
    return support::Error::New("open config.json: permission denied");
  }
  support::Error Save(configuration::DataInterface&) override {
    ++saves;
    return support::Error::New("write config.json: no space left on device");
  }
  // Save and Update both fail and both count in saves, so a test counts saves whichever path a
  // change takes.
  support::Error Update(const configuration::Merge&) override {
    ++saves;
    return support::Error::New("write config.json: no space left on device");
  }
};

TEST(PQConfigFirstReadTest, RunsOnceAlsoWhenItFailedAndTheHandlerThrew) {
  auto persistor = std::make_shared<FailingPersistor>();
  int calls = 0;
  auto cfg = createPellmorConfigFromPersistor(persistor, [&](const support::Error& e) {
    ++calls;
    throw std::runtime_error("configuration error: " + e.Text());
  });
  // The first read's error goes to the handler, whose throw comes out of the getter.
  EXPECT_THROW(cfg->Locale(), std::runtime_error);
  EXPECT_EQ(cfg->Locale(), "");  // the lock was released and the read is not repeated
  EXPECT_EQ(persistor->loads, 1);
  EXPECT_EQ(calls, 1);

  // A failed save reaches the handler; memory keeps the change.
  EXPECT_THROW(cfg->SetLocale("ja_JP"), std::runtime_error);
  // Memory was changed before the save failed, so the getter sees ja_JP.
  EXPECT_EQ(cfg->Locale(), "ja_JP");
  EXPECT_EQ(calls, 2);
  // The failed save does not repeat the first read.
  EXPECT_EQ(persistor->loads, 1);
}

TEST(PQConfigFirstReadTest, ConcurrentFirstOperationsReadOnce) {
  auto persistor = std::make_shared<FailingPersistor>();
  std::atomic<int> calls{0};
  auto cfg = createPellmorConfigFromPersistor(persistor, [&](const support::Error&) { ++calls; });
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      // Odd i reads and even i sets, so four threads read and four save.
      if (i % 2) {
        (void)cfg->APIEndpoint();
      } else {
        cfg->SetTrace("false");
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(persistor->loads, 1);
  EXPECT_EQ(persistor->saves, 4);
  // One load serves eight first operations, and each of the four SetTrace calls makes one failed
  // save. That gives five handler calls: the single load failure plus four save failures.
  EXPECT_EQ(calls, 5);
}

}  // namespace
}  // namespace hostkit::core_config
