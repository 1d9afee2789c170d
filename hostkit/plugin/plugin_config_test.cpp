/*
 * Tests the plug-in settings against real files in a temporary directory, at plugins/p/config.json
 * unless a test names another path. Each test writes the file first, opens the settings and checks
 * what the getters, setters and the file then show. The tests cover how stored values convert,
 * that lists and maps fail whole, and how the first read treats bad, blank or missing files. They
 * also check how saves lay out the file, how negative zeros and out-of-range numbers behave, and
 * which failures are returned and which are thrown.
 */
#include "hostkit/plugin/plugin_config.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "hostkit/plugin/start.h"
#include "test/harness/process.h"

namespace hostkit::plugin {
namespace {

using support::json::Value;

class PluginConfigTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_.path() + "/plugins/p/config.json"; }
  // Makes the plug-in directory first so that the write succeeds in a fresh temporary directory.
  void WriteFile(const std::string& content) {
    std::filesystem::create_directories(dir_.path() + "/plugins/p");
    dir_.Write("plugins/p/config.json", content);
  }
  std::string ReadFile() const { return dir_.Read("plugins/p/config.json"); }
  // Nothing is read here; the first call on the result reads the file.
  std::unique_ptr<PluginConfig> Open() { return NewPluginConfig(Path()); }

  testing_support::TempDir dir_;
};

// The texts of the invalid-type errors, in one place.
std::string TypeError(const std::string& key, const std::string& expected, const std::string& got) {
  // Repeats the format of PluginConfigInvalidTypeError::Text so that expectations can be built
  // from the key and the two type names.
  return "plugin config: invalid type of value for key '" + key + "', expected type " + expected +
         ", but got " + got;
}

TEST_F(PluginConfigTest, ScalarGettersConvertStoredValues) {
  WriteFile(R"({"hex":"0x1F","real":2.9,"realText":"2.9","neg":-2.9,"big":1e300,"under":"1_000",
    "hundred":100,"half":2.5,"yes":true,"word":"yes","T":"T","zero":"0","list":[1],"nothing":null,
    "str":"text","exp":1e21})");
  auto config = Open();

  struct IntCase {
    const char* key;
    int64_t value;
    bool ok;
  };
  // Each case gives the expected value and whether no error is expected; a failed conversion
  // returns the zero default, and a null or missing key returns 0 without an error.
  for (const IntCase& c :
       {IntCase{"hex", 31, true}, IntCase{"real", 2, true}, IntCase{"neg", -2, true},
        IntCase{"under", 1000, true}, IntCase{"hundred", 100, true}, IntCase{"realText", 0, false},
        IntCase{"big", 0, false}, IntCase{"yes", 0, false}, IntCase{"nothing", 0, true},
        IntCase{"missing", 0, true}}) {
    auto got = config->GetInt(c.key);
    EXPECT_EQ(got.value, c.value) << c.key;
    EXPECT_EQ(!got.error, c.ok) << c.key;
  }
  // The error names the expected type and the stored JSON kind.
  EXPECT_EQ(config->GetInt("realText").error.Text(), TypeError("realText", "int", "string"));
  auto withDefault = config->GetIntWithDefault("realText", 7);
  EXPECT_EQ(withDefault.value, 7);
  EXPECT_TRUE(withDefault.error.As<PluginConfigInvalidTypeError>());
  // A null key counts as absent, so the default comes back.
  EXPECT_EQ(config->GetIntWithDefault("nothing", 7).value, 7);

  struct TextCase {
    const char* key;
    const char* value;
    bool ok;
  };
  // The exp case shows 1e21 read back as its full digits; a list has no text form and fails.
  for (const TextCase& c : {TextCase{"hundred", "100", true}, TextCase{"half", "2.5", true},
                            TextCase{"yes", "true", true}, TextCase{"str", "text", true},
                            TextCase{"exp", "1000000000000000000000", true},
                            TextCase{"nothing", "", true}, TextCase{"list", "", false}}) {
    auto got = config->GetString(c.key);
    EXPECT_EQ(got.value, c.value) << c.key;
    EXPECT_EQ(!got.error, c.ok) << c.key;
  }
  EXPECT_EQ(config->GetString("list").error.Text(), TypeError("list", "string", "list"));
  EXPECT_EQ(config->GetStringWithDefault("list", "d").value, "d");

  // GetBool takes the bool itself and also the string forms "T" and "0", as ParseBool reads them.
  EXPECT_TRUE(config->GetBool("yes").value);
  EXPECT_TRUE(config->GetBool("T").value);
  EXPECT_FALSE(config->GetBoolWithDefault("zero", true).value);
  auto word = config->GetBoolWithDefault("word", true);  // only the listed forms count
  EXPECT_TRUE(word.value);
  EXPECT_EQ(word.error.Text(), TypeError("word", "bool", "string"));
  // Numbers never convert to bool, not even 100.
  EXPECT_TRUE(config->GetBool("hundred").error);

  // A numeric string converts to float.
  EXPECT_EQ(config->GetFloat("realText").value, 2.9);
  EXPECT_EQ(config->GetFloat("hundred").value, 100);
  EXPECT_EQ(config->GetFloatWithDefault("yes", 1.5).value, 1.5);
  EXPECT_EQ(config->GetFloat("yes").error.Text(), TypeError("yes", "float", "bool"));

  // Exists, Get and GetWithDefault treat null the same as a missing key, while the string "0" is
  // present.
  EXPECT_FALSE(config->Exists("nothing"));
  EXPECT_FALSE(config->Exists("missing"));
  EXPECT_TRUE(config->Exists("zero"));
  EXPECT_TRUE(config->Get("nothing").is_null());
  EXPECT_EQ(config->GetWithDefault("nothing", "d"), Value("d"));
  EXPECT_EQ(config->GetWithDefault("zero", "d"), Value("0"));
}

TEST_F(PluginConfigTest, ListAndMapGettersFailWhole) {
  WriteFile(R"({"ints":[1,"0x2",3.7],"badInts":[1,"x"],"strs":["a",1,true,null],
    "floats":[1,"2.5"],"map":{"a":1,"b":"x","c":null},"badMap":{"a":[1]},"scalar":"s"})");
  auto config = Open();
  // Elements convert one by one: "0x2" reads as 2 and 3.7 truncates to 3.
  EXPECT_EQ(config->GetIntSlice("ints").value, (std::vector<int64_t>{1, 2, 3}));
  auto bad = config->GetIntSlice("badInts");
  // One bad element fails the whole list: the value is the empty default, and the error names the
  // list.
  EXPECT_TRUE(bad.value.empty());
  EXPECT_EQ(bad.error.Text(), TypeError("badInts", "[]int", "list"));
  // Numbers and bools become their text, and a null element becomes "".
  EXPECT_EQ(config->GetStringSlice("strs").value, (std::vector<std::string>{"a", "1", "true", ""}));
  EXPECT_EQ(config->GetFloatSlice("floats").value, (std::vector<double>{1, 2.5}));
  EXPECT_EQ(config->GetStringSlice("scalar").error.Text(),
            TypeError("scalar", "[]string", "string"));
  EXPECT_EQ(config->GetSlice("ints").value.size(), 3u);
  EXPECT_TRUE(config->GetSlice("scalar").error);
  // A missing key gives an empty slice without an error.
  EXPECT_TRUE(config->GetSlice("missing").value.empty());

  EXPECT_EQ(config->GetStringMapString("map").value,
            (std::map<std::string, std::string>{{"a", "1"}, {"b", "x"}, {"c", ""}}));
  auto badMap = config->GetStringMapString("badMap");
  // One value that has no text fails the whole map.
  EXPECT_TRUE(badMap.value.empty());
  EXPECT_EQ(badMap.error.Text(), TypeError("badMap", "map[string]string", "object"));
  // GetStringMap copies any value, so the same object succeeds here.
  EXPECT_EQ(config->GetStringMap("badMap").value.at("a"), Value::parse("[1]"));
  EXPECT_EQ(config->GetStringMap("scalar").error.Text(),
            TypeError("scalar", "map[string]any", "string"));
  EXPECT_TRUE(config->GetStringMap("missing").value.empty());
}

TEST_F(PluginConfigTest, FirstAccessKeepsAFileThatIsNotAnObjectOrIsEmpty) {
  // Each case holds the content and the fault text that the error must quote after the path.
  const std::string cases[][2] = {
      {"[1,2]", "an array instead of a JSON object at line 1, column 1"},
      {"not json", "invalid character 'o' at line 1, column 2"},
  };
  for (const auto& [content, fault] : cases) {
    WriteFile(content);
    auto config = Open();
    try {
      (void)config->Exists("1");
      ADD_FAILURE() << "no failure raised: " << content;
    } catch (const KeptConfigurationError& e) {
      // The message gives the path, the parse fault with its position, and that the file was kept.
      EXPECT_EQ(std::string(e.what()), Path() + ": " + fault + "; the file was left as it was");
    }
    // The file is unchanged after the failure.
    EXPECT_EQ(ReadFile(), content);
  }
  // No settings, and nothing written: a writer that saves in place empties the file first.
  for (const std::string blank : {"", "\n "}) {
    WriteFile(blank);
    // A blank file means no settings.
    EXPECT_FALSE(Open()->Exists("1"));
    EXPECT_EQ(ReadFile(), blank);
  }
  // A path whose directory does not exist yet.
  auto fresh = NewPluginConfig(dir_.path() + "/plugins/new/config.json");
  EXPECT_FALSE(fresh->Exists("x"));
  // The first read creates the directory and a file holding {}.
  EXPECT_EQ(dir_.Read("plugins/new/config.json"), "{}");
  struct stat st {};
  ASSERT_EQ(stat((dir_.path() + "/plugins/new").c_str(), &st), 0);
  // The directory is made with mode 0700 and the file with 0600.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((dir_.path() + "/plugins/new/config.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PluginConfigTest, WritesRewriteTheWholeFileWithSortedKeys) {
  WriteFile(R"({"zeta":1,"alpha":{"y":1,"x":"<&>"}})");
  auto config = Open();
  // Set returns an empty error on success.
  EXPECT_FALSE(config->Set("mid", Value::parse(R"([true,2.5])")));
  EXPECT_EQ(ReadFile(), R"({
  "alpha": {
    "x": "\u003c\u0026\u003e",
    "y": 1
  },
  "mid": [
    true,
    2.5
  ],
  "zeta": 1
})");
  // Another writer's change is not seen after the first read, and erasing a key that is not
  // there still rewrites the file.
  WriteFile(R"({"other":1})");
  // Erasing an absent key still saves, overwriting the other writer's content.
  EXPECT_FALSE(config->Erase("absent"));
  EXPECT_FALSE(config->Exists("other"));
  // Compared as parsed JSON so that only the content counts, not the layout.
  EXPECT_EQ(Value::parse(ReadFile()),
            Value::parse(R"({"alpha":{"x":"<&>","y":1},"mid":[true,2.5],"zeta":1})"));
  EXPECT_FALSE(config->Erase("zeta"));
  EXPECT_FALSE(config->Exists("zeta"));
}

TEST_F(PluginConfigTest, NegativeZerosReadAsZerosAndKeepTheirFormAcrossASave) {
  WriteFile(R"({"int":-0,"frac":-0.0,"exp":-0e400})");
  auto config = Open();
  // An integer negative zero reads as the int 0 and the text "0".
  auto asInt = config->GetInt("int");
  EXPECT_EQ(asInt.value, 0);
  EXPECT_FALSE(asInt.error);
  EXPECT_EQ(config->GetString("int").value, "0");
  // A scalar is not a list even when it is a number; the error names it "number".
  EXPECT_EQ(config->GetIntSlice("int").error.Text(), TypeError("int", "[]int", "number"));
  for (const char* key : {"frac", "exp"}) {
    auto asFloat = config->GetFloat(key);
    // The fraction forms read as -0.0, checked through signbit since -0.0 == 0 holds.
    EXPECT_TRUE(asFloat.value == 0 && std::signbit(asFloat.value)) << key;
    EXPECT_FALSE(asFloat.error) << key;
    // Their text is "-0".
    EXPECT_EQ(config->GetString(key).value, "-0") << key;
  }
  EXPECT_FALSE(config->Set("other", 1));
  // Saving another key writes each negative zero back in the form it was written.
  EXPECT_EQ(ReadFile(), R"({
  "exp": -0e400,
  "frac": -0.0,
  "int": -0,
  "other": 1
})");
}

TEST_F(PluginConfigTest, NumbersKeptAsWrittenReadAsTheNumbersTheyAre) {
  WriteFile(R"({"huge":1e400,"wide":123456789012345678901234567890,"tiny":1e-400,
    "long":3.14159265358979323846264338327950288,"near":123456789012345678.9,"vast":1e600})");
  auto config = Open();

  // Integers: the whole part of the value itself (a double near 123456789012345678.9 is
  // 123456789012345680); beyond the range, as a number out of range.
  struct IntCase {
    const char* key;
    int64_t value;
    bool ok;
  };
  // long truncates to 3, tiny to 0, and near to its exact whole part; huge and wide lie beyond
  // int64_t.
  for (const IntCase& c : {IntCase{"long", 3, true}, IntCase{"tiny", 0, true},
                           IntCase{"near", 123456789012345678, true}, IntCase{"huge", 0, false},
                           IntCase{"wide", 0, false}}) {
    auto got = config->GetInt(c.key);
    EXPECT_EQ(got.value, c.value) << c.key;
    // No error reads as empty text, so one comparison covers both outcomes.
    EXPECT_EQ(got.error.Text(), c.ok ? "" : TypeError(c.key, "int", "number")) << c.key;
  }

  // Digits beyond double precision are rounded away.
  EXPECT_EQ(config->GetFloat("long").value, 3.141592653589793);
  EXPECT_EQ(config->GetFloat("wide").value, 1.2345678901234568e29);
  // 1e-400 lies below the smallest double and reads as 0.
  EXPECT_EQ(config->GetFloat("tiny").value, 0);
  auto huge = config->GetFloatWithDefault("huge", 1.5);
  // 1e400 lies beyond the double range, so the default comes back with the error.
  EXPECT_EQ(huge.value, 1.5);
  EXPECT_EQ(huge.error.Text(), TypeError("huge", "float", "number"));

  // Text: the value's own digits, never in exponent form, within the 512 bytes any other
  // number's digits take.
  EXPECT_EQ(config->GetString("wide").value, "123456789012345678901234567890");
  EXPECT_EQ(config->GetString("long").value, "3.14159265358979323846264338327950288");
  // huge and tiny read as their full digits: a 1 followed by 400 zeros, and "0." followed by 399
  // zeros and a 1.
  EXPECT_EQ(config->GetString("huge").value, "1" + std::string(400, '0'));
  EXPECT_EQ(config->GetString("tiny").value, "0." + std::string(399, '0') + "1");
  // 1e600 would take more than 512 bytes of digits, so it has no text form.
  EXPECT_EQ(config->GetString("vast").error.Text(), TypeError("vast", "string", "number"));
  // An integer beyond int64_t in place of a list still names its kind, "number".
  EXPECT_EQ(config->GetIntSlice("wide").error.Text(), TypeError("wide", "[]int", "number"));
}

TEST_F(PluginConfigTest, AFailedSaveKeepsTheChangeInMemory) {
  auto config = Open();
  // After the first read the file exists and holds {}.
  EXPECT_FALSE(config->Exists("k"));  // first read done: the file holds {}
  std::filesystem::remove(Path());
  // A directory at the file's path makes the save fail while the settings are already loaded.
  std::filesystem::create_directory(Path());  // a directory where the file should be
  support::Error err = config->Set("k", "v");
  ASSERT_TRUE(err);
  EXPECT_TRUE(err.Text().starts_with("Unable to save plugin config: ")) << err.Text();
  // The prefix is followed by the save's own error text.
  EXPECT_GT(err.Text().size(), std::string("Unable to save plugin config: ").size());
  // The failed save did not undo the change in memory.
  EXPECT_EQ(config->GetString("k").value, "v");
}

TEST_F(PluginConfigTest, AFileThatCanBeNeitherReadNorReplacedRaisesAFailure) {
  // A directory at the path can be neither read as a file nor replaced, so the first read throws.
  std::filesystem::create_directories(Path());
  auto config = Open();
  EXPECT_THROW(config->Exists("k"), std::runtime_error);
}

TEST_F(PluginConfigTest, APipeInPlaceOfTheFileRaisesAFailureAndStays) {
  std::filesystem::create_directories(dir_.path() + "/plugins/p");
  // Puts a named pipe at the path.
  ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
  auto config = Open();
  try {
    (void)config->Exists("k");
    FAIL() << "no failure raised";
  } catch (const std::runtime_error& e) {
    // The failure names the path and says it is not a regular file, and it is thrown on the first
    // read.
    EXPECT_EQ(std::string(e.what()), "read " + Path() + ": not a regular file");
  }
  // The pipe is not replaced.
  EXPECT_TRUE(std::filesystem::is_fifo(Path()));
}

}  // namespace
}  // namespace hostkit::plugin
