/*
 * Checks the table cell formats against fixed times, byte strings and words. FullTime's zone names
 * are checked under a POSIX TZ that is set for that test only. The empty-list message is checked
 * with colour off and then on.
 */
#include "utils/table_cells.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/time.h"
#include "utils/output_test_support.h"

namespace utils {
namespace {

// If parsing fails, the expectation fails and the default Time is returned, so the test keeps
// running.
support::Time At(const char* rfc3339) {
  auto t = support::ParseRFC3339(rfc3339);
  EXPECT_TRUE(t.has_value()) << rfc3339;
  return t.value_or(support::Time{});
}

TEST(TableCellsTest, ShortTimeInTheTimesOwnZone) {
  // The default Time is 0001-01-01, which was a Monday.
  EXPECT_EQ(ShortTime(support::Time{}), "Mon Jan 1 00:00:00");
  EXPECT_EQ(ShortTime(At("2021-03-05T07:08:09.5+05:30")), "Fri Mar 5 07:08:09");
  EXPECT_EQ(ShortTime(At("2023-12-31T23:59:59Z")), "Sun Dec 31 23:59:59");
}

TEST(TableCellsTest, FullTimeWithFractionOffsetAndZone) {
  ::setenv("TZ", "XST-3", 1);
  ::tzset();
  // The POSIX TZ "XST-3" names a local zone XST three hours east of UTC.
  EXPECT_EQ(FullTime(support::Time{}), "0001-01-01 00:00:00 +0000 UTC");
  EXPECT_EQ(FullTime(At("2021-03-05T07:08:09.120Z")), "2021-03-05 07:08:09.12 +0000 UTC");
  // -07:30 is not the local offset, so the offset is printed again in place of a name.
  EXPECT_EQ(FullTime(At("2021-03-05T07:08:09.000000001-07:30")),
            "2021-03-05 07:08:09.000000001 -0730 -0730");
  // An offset that is the local zone's takes the local zone's name.
  EXPECT_EQ(FullTime(At("2021-03-05T07:08:09+03:00")), "2021-03-05 07:08:09 +0300 XST");
  ::unsetenv("TZ");
  ::tzset();
}

TEST(TableCellsTest, CutDescriptionCountsBytes) {
  const std::string forty(40, 'd');
  EXPECT_EQ(CutDescription(forty), forty);
  EXPECT_EQ(CutDescription(forty + "e"), forty + "...");
  // 39 bytes and a two-byte character: the cut falls inside the character.
  const std::string straddling = std::string(39, 'd') + "\xc3\xa9";
  // The cut keeps only the first byte of the two-byte character.
  EXPECT_EQ(CutDescription(straddling), std::string(39, 'd') + "\xc3...");
  EXPECT_EQ(CutDescription(""), "");
}

TEST(TableCellsTest, TitleCaseStartsEveryWord) {
  // The "_" in "snake_case" keeps the word going, while "." starts a new one. The "d" after a
  // digit is not raised. The no-break space counts as white space. Letters that are already
  // capitals are never lowered.
  const std::pair<std::string, std::string> cases[] = {
      {"in-progress", "In-Progress"},
      {"active", "Active"},
      {FlagWord(false), "False"},
      {FlagWord(true), "True"},
      {"snake_case word.ext", "Snake_case Word.Ext"},
      {"3d model", "3d Model"},
      {"\xc3\xa9lan vital", "\xc3\x89lan Vital"},
      {"a\xc2\xa0"
       "b",
       "A\xc2\xa0"
       "B"},
      {"ALREADY Up", "ALREADY Up"},
      {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(TitleCase(in), want) << in;
}

TEST(TableCellsTest, TagsCell) {
  EXPECT_EQ(tagsRow({"a", "b c"}), "[TAGS]\n- a\n- b c");
  EXPECT_EQ(tagsRow({}), "[TAGS]");
}

using EmptyListTest = OutputTest;

TEST_F(EmptyListTest, MessageInPromptColourAndAnEmptyLine) {
  SayEmptyList(ui(), "No action found.");
  EXPECT_EQ(out(), "No action found.\n\n");
  // The buffer is cleared so that the second check sees only the new output.
  out_.clear();
  hostkit::terminal::InitColorSupport(
      hostkit::MapEnvironment(hostkit::MapEnvironment::Vars{{"PELLMOR_COLOR", "true"}}));
  SayEmptyList(ui(), "No action found.");
  EXPECT_EQ(out(), hostkit::terminal::PromptColor("No action found.") + "\n\n");
  EXPECT_NE(out(), "No action found.\n\n");
  // Colour is switched off again so that later tests compare plain text.
  hostkit::terminal::InitColorSupport(hostkit::MapEnvironment{});
}

}  // namespace
}  // namespace utils
