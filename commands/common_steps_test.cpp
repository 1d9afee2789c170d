#include "commands/common_steps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "commands/app.h"
#include "hostkit/environment.h"
#include "hostkit/terminal/colors.h"
#include "i18n/i18n.h"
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
    show.flags = utils::FlagList({utils::JSONFlag, utils::OutputFormatFlag, utils::ForceFlagForDelete});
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
    auto r = Run([](const cli::Context& ctx) {
      return OutputChoice(*current_ui, ctx, Record{"a<b>&c"}, PrintRecordTable);
    }, c.flags);
    EXPECT_EQ(r.out, c.out) << testing::PrintToString(c.flags);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(r.exit_code);
  }
}

TEST_F(StepsTest, MissingFlagUsagePrintsTheCommandHelpAndEndsWell) {
  auto r = Run([](const cli::Context& ctx) {
    if (!RequiredFlagsSet(ctx, {"json", "output"})) return MissingFlagUsage(*current_ui, ctx);
    return support::Error::New("should not run");
  }, {"--output", ""});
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
  auto r = Run([](const cli::Context&) { return support::Error::New("should not run"); },
               {"--bogus"});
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
  auto r = Run([](const cli::Context&) {
    return ServiceFailure(*current_ui, "failed_getting_workspace", support::Error::New("boom"));
  }, {});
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
            "and formatted correctly in JSON\n\n" + decode_error + "\n");

  path = dir + "/missing.json";
  r = Run(read, {});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "FAILED\nCould not read the file\n\nno such file or directory: " + path + "\n");

  unlink(good.c_str());
  unlink(bad.c_str());
  rmdir(dir.c_str());
}

}  // namespace
}  // namespace commands
