// The one runner of the command-family tests: a family run through the real application and
// the real vantrel::Client against a strict recording server, with standard input and the UI's
// buffers. A family's tests are one table of FamilyCase rows checked by FamilyRunner::Check,
// with the texts and answers every family shares. What each command's help shows is checked
// once for the whole program (test/e2e/help.txt).
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/app.h"
#include "commands/family.h"
#include "commands/writer_stream.h"
#include "hostkit/environment.h"
#include "hostkit/terminal/colors.h"
#include "hostkit/terminal/ui.h"
#include "i18n/i18n.h"
#include "support/json.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"
#include "utils/flags.h"
#include "vantrel/client.h"

namespace commands::family_test {

using TextMatcher = ::testing::Matcher<const std::string&>;

// One request the run must send (method, and target exactly as on the request line) and the
// server's answer; body, when given, must match the request's body, and each header named in
// headers must have exactly the values listed (none: the header is absent).
struct Exchange {
  std::string method;
  std::string target;
  int status = 200;
  std::string reply = "{}";
  TextMatcher body = ::testing::_;
  std::string content_type = "application/json";
  std::map<std::string, std::vector<std::string>> headers = {};
};

// One row of a family's table: the arguments after the program name, standard input, the
// requests with their replies, and what the run shows. A plain text matches exactly.
struct FamilyCase {
  std::string name;
  std::vector<std::string> args;
  std::string input = "";
  std::vector<Exchange> requests = {};
  TextMatcher out = "";
  TextMatcher err = "";
  std::optional<int> exit_code = std::nullopt;  // nullopt: the run ended normally
  // The text of a failure raised to the program's entry (a failed `logs`), which prints it.
  std::string raised = "";
};

// A body that is a JSON object whose members named in has are, written as JSON, exactly the
// texts given, and that holds none of the members named in lacks.
inline TextMatcher JsonMembers(std::vector<std::pair<std::string, std::string>> has,
                               std::vector<std::string> lacks = {}) {
  return ::testing::Truly(
      [has = std::move(has), lacks = std::move(lacks)](const std::string& body) {
        auto v = support::json::Parse(body);
        if (!v || !v->is_object()) return false;
        for (const auto& [key, text] : has)
          if (!v->contains(key) || (*v)[key].dump() != text) return false;
        for (const std::string& key : lacks)
          if (v->contains(key)) return false;
        return true;
      });
}

// The first line of every usage error, before the help of the command.
inline constexpr char kUsage[] =
    "Incorrect usage. Check the command syntax and retry your request.\n";

// A failing answer of the service: by default status 500 whose text is "boom", which a
// handler's failure report shows as kBoom after its message.
inline Exchange Failing(std::string method, std::string target, int status = 500,
                        std::string reply = "boom") {
  return {std::move(method), std::move(target), status, std::move(reply)};
}
inline constexpr char kBoom[] = "\n\nStatus Code: \t500\nMessage: \tboom\n\n";

struct Outcome {
  std::string out, err;
  std::optional<int> exit_code;
  std::string raised;
  std::vector<testing_support::RecordedRequest> requests;
};

// Colours of the terminal texts on or off (off unless a test says otherwise).
inline void ColorsOn(bool on) {
  hostkit::terminal::InitColorSupport(hostkit::MapEnvironment(
      hostkit::MapEnvironment::Vars{{"DODUDAZEZI_DODID", on ? "true" : "false"}}));
}

class FamilyRunner {
 public:
  using Family = cli::Command (*)(const Services&);
  static constexpr const char* kToken = "test-token";

  explicit FamilyRunner(Family family) : FamilyRunner({family}) {}
  // Several top-level commands side by side, as the plug-in registers them.
  explicit FamilyRunner(std::initializer_list<Family> families) : families_(families) {
    static const bool once = [] {
      i18n::SetT(*i18n::InitWithLocale("en_US"));
      utils::SetFlagTranslator([](std::string_view id) { return i18n::T(id); });
      return true;
    }();
    (void)once;
    ColorsOn(false);
  }

  // Runs "vantrel <args>" once against the expected exchanges; the framework's error stream is
  // the UI's error buffer, so the order of both is kept. Every request that matched nothing and
  // every exchange never sent is a test failure.
  Outcome Run(std::vector<std::string> args, const std::string& input = "",
              const std::vector<Exchange>& exchanges = {}) {
    server_.ClearRequests();
    for (const Exchange& e : exchanges)
      server_.Expect(e.method, e.target, {e.status, e.reply, e.content_type, {}});

    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fds[1]);
    hostkit::terminal::BufferWriter out, err;
    auto ui = hostkit::terminal::NewUI(fds[0], out, err);
    vantrel::ClientEnvironment env;
    env.lang_header = [] { return std::string("en-US"); };
    env.getenv = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    // The bare access token, as the run hands it over ("bearer " already removed).
    vantrel::Client client(server_.url(), kToken, "test-refresh", std::move(env));
    Services services{ui.get(), nullptr, &client};
    std::vector<cli::Command> commands;
    for (Family family : families_) commands.push_back(family(services));
    auto app = GetApp(services, std::move(commands));
    WriterStream err_stream(err);
    app->app.error_stream = &err_stream;
    args.insert(args.begin(), "vantrel");
    cli::Outcome o;
    std::string raised;
    try {
      o = app->Run(args);
    } catch (const std::runtime_error& e) {
      raised = e.what();
    }
    close(fds[0]);
    EXPECT_FALSE(o.error) << o.error.Text();

    Outcome result{out.str(), err.str(), o.exit_code, std::move(raised), server_.requests()};
    for (const std::string& problem : server_.Verify()) ADD_FAILURE() << problem;
    // Expectations are met earliest first, so the n-th exchange of a method and target is
    // answered by the n-th request that sent them.
    for (size_t i = 0; i < exchanges.size(); ++i) {
      const Exchange& e = exchanges[i];
      size_t nth = 0;
      for (size_t j = 0; j < i; ++j)
        nth += exchanges[j].method == e.method && exchanges[j].target == e.target;
      for (const auto& r : result.requests) {
        if (r.method != e.method || r.target != e.target || nth-- > 0) continue;
        EXPECT_THAT(r.body, e.body) << e.method << " " << e.target;
        for (const auto& [name, values] : e.headers)
          EXPECT_EQ(r.HeaderValues(name), values) << e.method << " " << e.target << " " << name;
        break;
      }
    }
    return result;
  }

  // Runs one row and checks what it shows.
  Outcome Check(const FamilyCase& c) {
    SCOPED_TRACE(c.name);
    Outcome o = Run(c.args, c.input, c.requests);
    EXPECT_THAT(o.out, c.out);
    EXPECT_THAT(o.err, c.err);
    EXPECT_EQ(o.exit_code, c.exit_code);
    EXPECT_EQ(o.raised, c.raised);
    return o;
  }

  // A file in the runner's temporary directory; returns its path.
  std::string File(const std::string& name, const std::string& content) {
    return dir_.Write(name, content);
  }
  const std::string& dir() const { return dir_.path(); }

 private:
  std::vector<Family> families_;
  testing_support::RecordingServer server_;
  testing_support::TempDir dir_;
};

}  // namespace commands::family_test
