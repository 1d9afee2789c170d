#include "commands/common_steps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "commands/app.h"
#include "hostkit/environment.h"
#include "hostkit/terminal/colors.h"
#include "i18n/i18n.h"
#include "support/fmt.h"
#include "utils/flags.h"

namespace commands {
namespace {

using hostkit::terminal::BufferWriter;

struct Record {
  std::string name;
  static constexpr auto JsonFields() {
    using namespace support::json;
    return Fields("Record", Field("name", &Record::name));
  }
};

void PrintRecordTable(const Record& r, UI& ui) { ui.Say("TABLE %s", r.name); }

// One test command "show" whose handler is the step under test, run through the real
// application with the UI on buffers.
class StepsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    i18n::SetT(*i18n::InitWithLocale("en_US"));
    utils::SetFlagTranslator([](std::string_view id) { return i18n::T(id); });
    hostkit::terminal::InitColorSupport(
        hostkit::MapEnvironment(hostkit::MapEnvironment::Vars{{"DODUDAZEZI_DODID", "false"}}));
  }

  struct Outcome {
    std::string out, err;
    std::optional<int> exit_code;
  };

  Outcome Run(cli::Action action, std::vector<std::string> args, const std::string& input = "") {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fds[1]);
    BufferWriter out, err;
    auto ui = hostkit::terminal::NewUI(fds[0], out, err);
    cli::Command show;
    show.name = "show";
    show.description = "Shows it.";
    show.usage = "kc vantrel show";
    show.flags = flags_;
    UI* u = ui.get();
    show.action = [u, action](const cli::Context& ctx) {
      current_ui = u;
      return action(ctx);
    };
    show.on_usage_error = [u](const cli::Context& ctx, const support::Error&, bool sub) {
      return UsageError(*u, ctx, sub);
    };
    auto app = GetApp({ui.get(), nullptr, nullptr}, {show});
    WriterStream err_stream(err);
    app->app.error_stream = &err_stream;
    args.insert(args.begin(), {"vantrel", "show"});
    cli::Outcome o = app->Run(args);
    close(fds[0]);
    return {out.str(), err.str(), o.exit_code};
  }

  static inline UI* current_ui = nullptr;
  std::vector<cli::Flag> flags_ =
      utils::FlagList({utils::JSONFlag, utils::OutputFormatFlag, utils::ForceFlagForDelete});
};

TEST_F(StepsTest, OutputChoiceByFlags) {
  const std::string json = "{\n  \"name\": \"a<b>&c\"\n}\n";
  const std::string table = "TABLE a<b>&c\nOK\n";
  const std::string warning =
      "Could not read the response. Please verify that your requested format is correct. If the "
      "problem persists, contact Korvo Cloud support\n";
  struct Case {
    std::vector<std::string> flags;
    std::string out;
  } cases[] = {
      {{}, table},
      {{"--json"}, json},
      {{"--json=false"}, json},  // given is enough, whatever the value
      {{"-j", "--output", "table"}, json},
      {{"--output", "json"}, json},
      {{"-o", "JSON"}, warning + table},
      {{"--output", " json"}, warning + table},
      {{"--output", ""}, warning + table},
  };
  for (const Case& c : cases) {
    auto r = Run(
        [](const cli::Context& ctx) {
          OutputChoice(*current_ui, ctx, Record{"a<b>&c"}, PrintRecordTable);
          return support::Error();
        },
        c.flags);
    EXPECT_EQ(r.out, c.out) << testing::PrintToString(c.flags);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(r.exit_code);
  }
}

TEST_F(StepsTest, MissingFlagUsagePrintsTheCommandHelpAndEndsWell) {
  auto r = Run(
      [](const cli::Context& ctx) {
        if (!ctx.IsSet("json") || !ctx.IsSet("output")) return MissingFlagUsage(*current_ui, ctx);
        return support::Error::New("should not run");
      },
      {"--output", ""});
  EXPECT_EQ(r.out,
            "Incorrect usage. Check the command syntax and retry your request.\n"
            "NAME:\n   show - Shows it.\n\nUSAGE:\n   kc vantrel show\n\nOPTIONS:\n"
            "   --json, -j                [Deprecated] Prints the output as JSON. Use --output "
            "JSON instead\n"
            "   --output value, -o value  Specify output format, only 'JSON' is supported\n"
            "   --force, -f               Force deletion without confirmation.\n\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(r.exit_code);
}

TEST_F(StepsTest, FrameworkUsageErrorShowsTheHelpOfTheRemainingWordNotTheError) {
  auto r =
      Run([](const cli::Context&) { return support::Error::New("should not run"); }, {"--bogus"});
  EXPECT_EQ(r.out.rfind("Incorrect usage. Check the command syntax and retry your request.\nNAME:\n"
                        "   doduzivevo vantrel - ",
                        0),
            0u)
      << r.out;
  EXPECT_EQ(r.out.find("bogus"), std::string::npos);
  EXPECT_FALSE(r.exit_code);

  r = Run([](const cli::Context&) { return support::Error::New("should not run"); },
          {"--bogus", "show"});
  EXPECT_EQ(r.out.rfind("Incorrect usage. Check the command syntax and retry your request.\n"
                        "NAME:\n   show - Shows it.\n",
                        0),
            0u)
      << r.out;
}

TEST_F(StepsTest, FailuresGoToTheErrorStreamBeforeTheErrorText) {
  auto r = Run(
      [](const cli::Context&) {
        return ServiceFailure(*current_ui, "failed_getting_workspace", support::Error::New("boom"));
      },
      {});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "FAILED\nCould not get the workspace information. Please verify that your request is "
            "correct. If the problem persists, contact Korvo Cloud support.\n\nboom\n");
  EXPECT_EQ(r.exit_code, 1);

  r = Run([](const cli::Context&) { return ReportedFailure(*current_ui, "abort"); }, {});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "FAILED\nABORT\n\n");
  EXPECT_EQ(r.exit_code, 1);
}

TEST_F(StepsTest, AListingPastItsBoundFailsSayingSo) {
  // What a listing of every page shows when its text grows past the bound.
  auto r = Run(
      [](const cli::Context&) {
        return ServiceFailure(*current_ui, "failed_getting_all_workspaces", ListingTooLarge());
      },
      {});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "FAILED\nCould not get the list of workspaces. Please verify that your request is "
            "correct. If the problem persists, contact Korvo Cloud support.\n\n"
            "The listing is larger than 1 GiB.\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(ListingTooLarge(1000).Text(), "The listing is larger than 1000 bytes.");
}

TEST_F(StepsTest, ATableListingIsBoundByWhatTheTablePrintsNotByItsCells) {
  // 112 bytes of cells print 1,755 bytes: the line feeds make 101 lines, each padded to the
  // first column's width of 10.
  BufferWriter out;
  hostkit::terminal::PrintableTable table(out, {"Name", "ID"});
  table.Add({std::string(100, '\n'), "i"});
  table.Add({"ten-blanks", "j"});
  EXPECT_EQ(TableListingBound(table, 1000).Text(), "The listing is larger than 1000 bytes.");
  EXPECT_EQ(TableListingBound(table, 1754).Text(), "The listing is larger than 1754 bytes.");
  EXPECT_FALSE(TableListingBound(table, 1755));
  table.Print();
  EXPECT_EQ(out.str().size(), 1755u);
}

// A page that holds more records than were asked for is refused as a repeated one is: its
// records would overlap the next page's, each printed again.
TEST(PagingTest, APageLargerThanAskedIsRefused) {
  using Page = Paging::Page;
  const struct {
    const char* name;
    int64_t offset;           // the first page's, as typed
    std::vector<Page> pages;  // all but the last go on
    std::string error;        // of the last page; "" when it is taken
  } cases[] = {
      {"a full page", -1, {{0, 5000, 200, 1}}, ""},
      {"one record too many",
       -1,
       {{0, 5000, 201, 1}},
       "The service answered 201 records when asked for 200."},
      {"five times as many",
       -1,
       {{0, 5000, 1000, 1}},
       "The service answered 1000 records when asked for 200."},
      {"on a later page",
       5,
       {{5, 5000, 200, 1}, {205, 5000, 1000, 2}},
       "The service answered 1000 records when asked for 200."},
      {"on the last page",
       -1,
       {{0, 300, 200, 1}, {200, 300, 1000, 2}},
       "The service answered 1000 records when asked for 200."},
      {"past a small count",
       -1,
       {{0, 3, 1000, 1}},
       "The service answered 1000 records when asked for 200."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paging paging(c.offset);
    for (size_t i = 0; i + 1 < c.pages.size(); ++i) ASSERT_TRUE(paging.Next(c.pages[i]));
    auto more = paging.Next(c.pages.back());
    if (c.error.empty()) {
      ASSERT_TRUE(more) << more.error().Text();
      EXPECT_TRUE(*more);
      EXPECT_EQ(paging.offset(), 200);
    } else {
      ASSERT_FALSE(more);
      EXPECT_EQ(more.error().Text(), c.error);
    }
  }
}

// Where one page ends a listing, over every combination of what it holds, where its records end
// against its count and which page it is: the first, a later one, or the last the page bound
// allows. A page that ends past its count goes on like one that ends before it, so that a count
// that is stale, cached or left out ends no listing early.
TEST(PagingTest, WhereAPageEndsTheListing) {
  enum Outcome { kNext, kWhole, kEmpty, kBoundOfCount, kBoundPastCount };
  enum Against { kBefore, kAt, kPast };
  const struct {
    const char* name;
    size_t items;
    Against against;
    Outcome first, later, last;
  } cases[] = {
      {"empty, before its count", 0, kBefore, kEmpty, kEmpty, kEmpty},
      {"empty, at its count", 0, kAt, kWhole, kWhole, kWhole},
      {"empty, past its count", 0, kPast, kWhole, kWhole, kWhole},
      {"short, ending before its count", 50, kBefore, kNext, kNext, kBoundOfCount},
      {"short, ending at its count", 50, kAt, kWhole, kWhole, kWhole},
      {"short, ending past its count", 50, kPast, kNext, kNext, kBoundPastCount},
      {"full, ending before its count", 200, kBefore, kNext, kNext, kBoundOfCount},
      {"full, ending at its count", 200, kAt, kNext, kNext, kWhole},
      {"full, ending past its count", 200, kPast, kNext, kNext, kBoundPastCount},
  };
  // The pages before the one of the case: full, well before a count larger than any below.
  constexpr int64_t kStart = 1000, kEarlierCount = 1000000000;
  const struct {
    const char* name;
    int64_t pages_before;
  } positions[] = {{"the first page", 0}, {"a later page", 1}, {"the last page allowed", 9999}};
  for (const auto& c : cases) {
    for (const auto& position : positions) {
      SCOPED_TRACE(std::string(c.name) + ", " + position.name);
      Paging paging(kStart);
      for (int64_t i = 0; i < position.pages_before; ++i) {
        const int64_t at = kStart + i * kPageSize;
        auto before = paging.Next({at, kEarlierCount, 200, static_cast<size_t>(i) + 1});
        ASSERT_TRUE(before && *before);
      }
      const int64_t asked = paging.offset();
      const int64_t end = asked + static_cast<int64_t>(c.items);
      const int64_t count = c.against == kBefore ? end + 100 : c.against == kAt ? end : end - 10;
      auto more = paging.Next({asked, count, c.items, 0});
      const Outcome expected = position.pages_before == 0   ? c.first
                               : position.pages_before == 1 ? c.later
                                                            : c.last;
      EXPECT_EQ(paging.offset(), end);
      switch (expected) {
        case kNext:
        case kWhole:
          ASSERT_TRUE(more) << more.error().Text();
          EXPECT_EQ(*more, expected == kNext);
          break;
        case kEmpty:
          ASSERT_FALSE(more);
          EXPECT_EQ(more.error().Text(),
                    support::Sprintf("The service answered an empty page at the offset %d before "
                                     "its count of %d.",
                                     asked, count));
          break;
        case kBoundOfCount:
          ASSERT_FALSE(more);
          EXPECT_EQ(more.error().Text(),
                    support::Sprintf("The listing stopped after 10000 pages, at the offset %d of "
                                     "the service's count of %d.",
                                     end, count));
          break;
        case kBoundPastCount:
          ASSERT_FALSE(more);
          EXPECT_EQ(more.error().Text(),
                    support::Sprintf("The listing stopped after 10000 pages, at the offset %d, "
                                     "past the service's count of %d.",
                                     end, count));
          break;
      }
    }
  }
}

// A listing paged from its start against service(asked offset), which gives each page its own
// fingerprint, to its end: the pages asked for, where the listing stopped, and the text of the
// error that ended it ("" when it ended whole).
struct PagedTo {
  int64_t pages;
  int64_t offset;
  std::string error;
};
PagedTo PageToTheEnd(const std::function<Paging::Page(int64_t)>& service, int64_t from = -1) {
  Paging paging(from);
  for (int64_t pages = 1;; ++pages) {
    auto more = paging.Next(service(std::max<int64_t>(paging.offset(), 0)));
    if (!more) return {pages, paging.offset(), more.error().Text()};
    if (!*more) return {pages, paging.offset(), ""};
  }
}

// A listing ends whole where its pages agree with their count, however the count grew on the
// way or was stale or left out, or fails: kMaxListingPages pages are asked for at most, and
// their bound says where it stopped and what is true of the count there.
TEST(PagingTest, AListingEndsWholeWhereItsPagesAgreeOrFails) {
  using Count = std::function<std::optional<int64_t>(int64_t)>;
  // Pages of at most cap of the records that there are (records), each answering the offset
  // asked and the count that count(asked offset) gives.
  const auto pages = [](int64_t cap, int64_t records, Count count) {
    return [cap, records, count](int64_t asked) {
      const int64_t items = std::clamp<int64_t>(records - asked, 0, cap);
      return Paging::Page{asked, count(asked), static_cast<size_t>(items),
                          static_cast<size_t>(asked) + 1};
    };
  };
  // Pages of the records that the count gives.
  const auto counted = [](int64_t cap, std::function<int64_t(int64_t)> count) {
    return [cap, count](int64_t asked) {
      const int64_t n = count(asked);
      const int64_t items = std::clamp<int64_t>(n - asked, 0, cap);
      return Paging::Page{asked, n, static_cast<size_t>(items), static_cast<size_t>(asked) + 1};
    };
  };
  const auto grows = [](int64_t first, int64_t later) {
    return [first, later](int64_t asked) { return asked == 0 ? first : later; };
  };
  const auto fixed = [](int64_t n) { return [n](int64_t) { return n; }; };
  const Count none = [](int64_t) { return std::nullopt; };
  const auto stale = [](int64_t n) { return Count([n](int64_t) { return n; }); };
  constexpr int64_t kEndless = INT64_MAX / 2;
  const struct {
    const char* name;
    std::function<Paging::Page(int64_t)> service;
    PagedTo end;
  } cases[] = {
      {"a count that grows from 1,000 to 1,150, 100 a page",
       counted(100, grows(1000, 1150)),
       {12, 1150, ""}},
      {"a count that grows from 1,000 to 5,000, 200 a page",
       counted(200, grows(1000, 5000)),
       {26, 5000, ""}},
      {"a count that shrinks from 1,000 to 800 at an empty page",
       counted(200, [](int64_t asked) { return asked < 800 ? 1000 : 800; }),
       {5, 800, ""}},
      {"a count that shrinks from 1,000 to 750 at a short page",
       counted(200, [](int64_t asked) { return asked < 600 ? 1000 : 750; }),
       {4, 750, ""}},
      // A page past its count is followed by the next until the pages end.
      {"1,000 records under a count of 450", pages(200, 1000, stale(450)), {6, 1000, ""}},
      {"1,000 records under a count of 450, 100 a page",
       pages(100, 1000, stale(450)),
       {11, 1000, ""}},
      {"5,000 records under a count of 999", pages(200, 5000, stale(999)), {26, 5000, ""}},
      {"1,000 records without a count", pages(200, 1000, none), {6, 1000, ""}},
      {"1,000 records whose count falls to 300",
       pages(200, 1000, [](int64_t asked) { return asked < 400 ? 1000 : 300; }),
       {6, 1000, ""}},
      {"1,000 records under a count of 150 on the first page only",
       pages(200, 1000, [](int64_t asked) { return asked == 0 ? 150 : 1000; }),
       {6, 1000, ""}},
      {"3 records", pages(200, 3, stale(3)), {1, 3, ""}},
      // The last page the bound allows either ends the listing or fails, saying what is true.
      {"a count of 10,000 at one record a page", counted(1, fixed(10000)), {10000, 10000, ""}},
      {"a count that 10,000 full pages reach, without the empty page after them",
       counted(200, fixed(2000000)),
       {10000, 2000000, ""}},
      {"a count of 10,001 at one record a page",
       counted(1, fixed(10001)),
       {10000, 10000,
        "The listing stopped after 10000 pages, at the offset 10000 of the service's count of "
        "10001."}},
      {"the largest count at one record a page",
       counted(1, fixed(INT64_MAX)),
       {10000, 10000,
        "The listing stopped after 10000 pages, at the offset 10000 of the service's count of "
        "9223372036854775807."}},
      {"a count that grows without end",
       counted(200, [](int64_t asked) { return asked + 600; }),
       {10000, 2000000,
        "The listing stopped after 10000 pages, at the offset 2000000: the service's count grew "
        "from 600 to 2000400."}},
      {"records without end under a count of 5",
       pages(200, kEndless, stale(5)),
       {10000, 2000000,
        "The listing stopped after 10000 pages, at the offset 2000000, past the service's count "
        "of 5."}},
      // A short page that ends exactly at its count agrees with it.
      {"records without end, one a page, under a count of 5",
       pages(1, kEndless, stale(5)),
       {5, 5, ""}},
      {"records without end without a count",
       pages(200, kEndless, none),
       {10000, 2000000,
        "The listing stopped after 10000 pages, at the offset 2000000: the service answered no "
        "count."}},
      // A count that the first page left out did not grow from 0.
      {"records without end, a count only after the first page",
       pages(200, kEndless,
             [](int64_t asked) {
               return asked == 0 ? std::nullopt : std::optional<int64_t>(3000000);
             }),
       {10000, 2000000,
        "The listing stopped after 10000 pages, at the offset 2000000 of the service's count of "
        "3000000."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PagedTo end = PageToTheEnd(c.service);
    EXPECT_EQ(end.error, c.end.error);
    EXPECT_EQ(end.pages, c.end.pages);
    EXPECT_EQ(end.offset, c.end.offset);
  }
}

// An offset that the answer left out is named as missing, never as a 0 it did not hold (a count
// left out, in the bound's text above); one not asked for (the first page of a listing from no
// offset) is not looked at.
TEST(PagingTest, AnOffsetLeftOutIsNamedAsMissing) {
  const auto page = [](std::optional<int64_t> offset) {
    return Paging::Page{offset, 1000, 200, 1};
  };
  Paging paging(200);
  auto more = paging.Next(page(std::nullopt));
  ASSERT_FALSE(more);
  EXPECT_EQ(more.error().Text(), "The service answered no offset when asked for the offset 200.");
  Paging later(-1);
  ASSERT_TRUE(*later.Next(page(std::nullopt)));
  more = later.Next({std::nullopt, 1000, 200, 2});
  ASSERT_FALSE(more);
  EXPECT_EQ(more.error().Text(), "The service answered no offset when asked for the offset 200.");
  // Left out, an offset reads as 0, as a service that leaves out what is 0 means it.
  Paging offset_zero(0);
  more = offset_zero.Next(page(std::nullopt));
  ASSERT_TRUE(more) << more.error().Text();
  EXPECT_TRUE(*more);
  EXPECT_EQ(offset_zero.offset(), 200);
  more = Paging(200).Next(page(0));
  ASSERT_FALSE(more);
  EXPECT_EQ(more.error().Text(),
            "The service answered the offset 0 when asked for the offset 200.");
}

TEST_F(StepsTest, PayloadFileReading) {
  char dir_template[] = "/tmp/steps_testXXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  const std::string good = dir + "/good.json", bad = dir + "/bad.json";
  std::ofstream(good) << R"({"name": "x", "other": 1})";
  std::ofstream(bad) << R"({"name": 5})";

  static std::string path;
  static Record record;
  auto read = [](const cli::Context&) { return ReadPayloadFile(*current_ui, path, record); };

  path = good;
  auto r = Run(read, {});
  EXPECT_FALSE(r.exit_code);
  EXPECT_EQ(record.name, "x");

  path = bad;
  r = Run(read, {});
  EXPECT_EQ(r.exit_code, 1);
  Record probe;
  const std::string decode_error = support::json::Decode(R"({"name": 5})", probe).Text();
  ASSERT_NE(decode_error, "");
  EXPECT_EQ(r.err,
            "FAILED\nCould not read the JSON. Check that the information you entered is complete "
            "and formatted correctly in JSON\n\n" +
                decode_error + "\n");

  path = dir + "/missing.json";
  r = Run(read, {});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "FAILED\nCould not read the file\n\nno such file or directory: " + path + "\n");

  unlink(good.c_str());
  unlink(bad.c_str());
  rmdir(dir.c_str());
}

// The prompting steps over a command with the action family's flags.
class PromptStepsTest : public StepsTest {
 protected:
  PromptStepsTest() {
    flags_ = utils::FlagList({utils::ActionNameFlag, utils::LocationFlag, utils::ResourceGroupFlag,
                              utils::TemplateFlag, utils::GitTokenFlag, utils::NoPromptFlag,
                              utils::LimitFlag, utils::OffsetFlag, utils::InputsFlag,
                              utils::InputFileFlag});
  }
};

constexpr char kUsageStart[] =
    "Incorrect usage. Check the command syntax and retry your request.\nNAME:\n   show - ";
constexpr char kMissing[] =
    "FAILED\nMissing required fields(name, resource-group, location) or pass complete payload in "
    "file.\n\n";

TEST_F(PromptStepsTest, RequiredValuesAreAskedInOrderUnlessGiven) {
  auto required = [](const cli::Context& ctx) -> support::Error {
    auto v = PromptRequired(
        *current_ui, ctx,
        {{utils::kActionNameFlag}, {utils::kLocationFlag, "us-south"}, {utils::kResourceGroupFlag}},
        "required_flags_for_create_action_not_passed");
    if (!v) return v.error();
    current_ui->Say("values %s|%s|%s", (*v)[0], (*v)[1], (*v)[2]);
    return {};
  };
  struct Case {
    std::vector<std::string> flags;
    std::string input, out, err;
    int exit_code;
  } cases[] = {
      // Given flags are not asked, an empty value included.
      {{"--name", "a", "--location", "", "-r", "rg"}, "", "values a||rg\n", "", 0},
      // Answers are taken one line each, in order; an empty answer takes the default.
      {{},
       "n1\n\n  rg 1 \n",
       "Enter name> n1\nEnter location> \nEnter resource-group> rg 1\nvalues n1|us-south|rg 1\n",
       "",
       0},
      {{"-r", "rg"}, "n1\nloc\n", "Enter name> n1\nEnter location> loc\nvalues n1|loc|rg\n", "", 0},
      // Without prompting a default is taken; a value without one is missing.
      {{"--no-prompt", "-n", "a", "-r", "rg"}, "", "values a|us-south|rg\n", "", 0},
      {{"--no-prompt", "-r", "rg"}, "", kUsageStart, kMissing, 1},
      // A blank answer is empty: missing, and nothing further is asked.
      {{}, "   \nloc\n", std::string("Enter name> \n") + kUsageStart, kMissing, 1},
      // The end of the input is a read error, not an empty answer.
      {{}, "n1\n", "Enter name> n1\nEnter location> ", "Could not read from input: EOF\n", 1},
  };
  for (const Case& c : cases) {
    auto r = Run(required, c.flags, c.input);
    EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << testing::PrintToString(c.flags);
    EXPECT_EQ(r.err, c.err) << testing::PrintToString(c.flags);
    EXPECT_EQ(r.exit_code.value_or(0), c.exit_code) << testing::PrintToString(c.flags);
  }
}

TEST_F(PromptStepsTest, OptionalValuesTakeAnyAnswer) {
  auto optional = [](const cli::Context& ctx) -> support::Error {
    auto v = PromptOptional(*current_ui, ctx,
                            {{utils::kTemplateFlag}, {utils::kGitTokenFlag, {}, true}});
    if (!v) return v.error();
    current_ui->Say("values %s|%s", (*v)[0], (*v)[1]);
    return {};
  };
  auto r = Run(optional, {}, "\ntok\n");
  EXPECT_EQ(r.out, "Enter template> \nEnter github-token> \nvalues |tok\n");
  r = Run(optional, {"--template", "t"}, "\n");
  EXPECT_EQ(r.out, "Enter github-token> \nvalues t|\n");
  r = Run(optional, {"--no-prompt", "-g", "g"});
  EXPECT_EQ(r.out, "values |g\n");
  r = Run(optional, {});
  EXPECT_EQ(r.err, "Could not read from input: EOF\n");
  EXPECT_EQ(r.exit_code, 1);
}

TEST_F(PromptStepsTest, ListLimitsAskForOnePage) {
  auto limits = [](const cli::Context& ctx) -> support::Error {
    const PageRequest p = ListLimits(ctx);
    current_ui->Say("%d %d %d", static_cast<int>(p.kind), p.limit, p.offset);
    return {};
  };
  const std::string usage = std::to_string(PageRequest::kUsage) + " ",
                    none = std::to_string(PageRequest::kNone) + " ",
                    fetch = std::to_string(PageRequest::kFetch) + " ";
  struct Case {
    std::vector<std::string> flags;
    std::string out;
  } cases[] = {
      {{}, fetch + "200 -1"},  // no limit: 200, the offset left out
      {{"--offset", "5"}, fetch + "200 5"},
      {{"--offset", "-7"}, fetch + "200 -7"},
      {{"--limit", "5", "--offset", "-3"},
       fetch + "5 0"},  // a limit of its own: the offset at least 0
      {{"--limit", "200", "--offset", "7"}, fetch + "200 7"},
      {{"--limit", "0"}, none + "0 0"},
      {{"--limit", "201"}, usage + "0 0"},
      {{"--limit", "3000000000"}, usage + "0 0"},
      // Offsets as typed, to the largest 64-bit integer either way.
      {{"--limit", "5", "--offset", "3000000000"}, fetch + "5 3000000000"},
      {{"--offset", "9223372036854775807"}, fetch + "200 9223372036854775807"},
      {{"--offset", "-9223372036854775808"}, fetch + "200 -9223372036854775808"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(limits, c.flags).out, c.out + "\n") << testing::PrintToString(c.flags);
}

TEST_F(PromptStepsTest, KeyValueVariablesThenTheFileList) {
  char dir_template[] = "/tmp/steps_testXXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string file = std::string(dir_template) + "/vars.json";
  std::ofstream(file) << R"([{"name": "f", "value": "g"}])";
  static std::optional<std::vector<vantrel::VariableData>> got;
  auto read = [](const cli::Context& ctx) {
    got.reset();
    return ReadVariables(*current_ui, ctx, utils::kInputsFlag, utils::kInputFileFlag, got);
  };
  auto names = [] {
    std::string out;
    for (const auto& v : got.value_or(std::vector<vantrel::VariableData>{}))
      out += v.Name + "=" + v.Value + ";";
    return got ? out : std::string("unset");
  };

  auto r = Run(read, {"--input", "a=b=c", "--input", "d=", "--input", "e", "--input-file", file});
  EXPECT_EQ(names(), "a=b=c;d=;f=g;");
  EXPECT_EQ(r.out,
            "The given --inputs option e is not correctly specified. Must be a variable name and "
            "value separated by an equals sign, like --inputs key=value.\n");
  EXPECT_FALSE(r.exit_code);

  Run(read, {"--input", "e", "--input-file", file});
  EXPECT_EQ(names(), "f=g;");
  Run(read, {"--input", "e"});
  EXPECT_EQ(names(), "unset");
  Run(read, {"--input", "=v"});
  EXPECT_EQ(names(), "=v;");

  r = Run(read, {"--input", "a=b", "--input-file", file + ".missing"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err.rfind("FAILED\nCould not read the file\n\n", 0), 0u) << r.err;
  unlink(file.c_str());
  rmdir(dir_template);
}

}  // namespace
}  // namespace commands
