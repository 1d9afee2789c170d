// The host configuration files as the program meets them on disk: files that are not regular
// or too large, runs killed at random moments while they save, hard and dangling links, token
// refreshes that run while the host tool changes the file or logs in or out, tokens too large
// to keep, no refresh token, token keys spelt by hand, and whatever stands beside the file under
// the names that saves use.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "support/json.h"
#include "test/e2e/host.h"
#include "test/harness/process.h"
#include "test/harness/recording_server.h"
#include "test/harness/unprivileged.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ExecArgs;
using testing_support::ProcessResult;
using testing_support::RecordedRequest;
using testing_support::RecordingServer;
using testing_support::Reply;
using testing_support::VantrelRunner;

std::string TokenAnswer(const std::string& access, const std::string& refresh) {
  return R"({"access_token":")" + access + R"(","refresh_token":")" + refresh +
         R"(","token_type":"Bearer","expiration":1})";
}

// The version command's table of the stand-in's answer, as a logged-in run prints it.
const char kVersionTable[] =
    "Template Type   Version   \n"
    "Terraform       terraform_v1.5   \n"
    "Additional terraform Providers   Version   \n"
    "Ansible                          v2.15.9   \n"
    "Korvo Cloud Provider             1.63.0   \n"
    "                                    \n"
    "OK\n";

// The host configuration of a logged-in user with members of its own, written as given (a value
// tree would not hold them as they are written).
std::string ConfigWith(int64_t seconds_left, const std::string& members) {
  std::string text = e2e::LoggedInConfig(seconds_left).dump(2);
  text.insert(text.size() - 2, ",\n  " + members);  // before the closing "\n}"
  return text;
}

// What a refresh's save makes of ConfigWith(_, members) whose keys sort after the others: the
// key map read, keys in order, with the new token pair; last holds the members' lines as saved.
std::string SavedConfig(const std::string& access, const std::string& last) {
  return "{\n"
         "  \"APIEndpoint\": \"https://cloud.korvo.example\",\n"
         "  \"IAMEndpoint\": \"https://iam.cloud.korvo.example\",\n"
         "  \"IAMRefreshToken\": \"refresh-2\",\n"
         "  \"IAMToken\": \"Bearer " +
         access +
         "\",\n"
         "  \"Locale\": \"en_US\",\n"
         "  \"Region\": \"us-south\",\n"
         "  \"SDKVersion\": \"0.3.0\",\n" +
         last + "}";
}

// A logged-in user's host configuration without its access token: the Cloud Foundry file is read
// during the run, when it needs one.
support::json::Value WithoutAccessToken() {
  support::json::Value config = e2e::LoggedInConfig(3600);
  config.erase("IAMToken");
  return config;
}

// Names in the directory that a save's temporary file would have.
std::vector<std::string> TempFiles(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  }
  return found;
}

class ConfigFileTest : public ::testing::Test {
 protected:
  ConfigFileTest() {
    run_.env()["VANTREL_SERVER_URL"] = service_.url();
    run_.env()["IAM_ENDPOINT"] = identity_.url();
    service_.Answer("GET", "/v1/version", 200, e2e::kVersionAnswer);
  }

  std::string home() const { return run_.config_home().path(); }
  std::string host() const { return run_.config_path(); }
  // The host file as given and, unless cf is empty, the Cloud Foundry file; no other.
  void WriteFiles(const std::string& host_file, const std::string& cf) const {
    fs::remove_all(home() + "/.cf");
    run_.WriteConfig(host_file);
    if (cf.empty()) return;
    fs::create_directory(home() + "/.cf");
    run_.config_home().Write(".cf/config.json", cf);
  }

  // Starts the program with its output discarded; the caller waits for it.
  pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<std::string> argv{testing_support::VantrelProgram()};
    argv.insert(argv.end(), args.begin(), args.end());
    ExecArgs exec(argv, run_.env());
    pid_t pid = ::fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_RDWR);
      for (int fd : {0, 1, 2}) ::dup2(null, fd);
      ::execve(exec.argv[0], exec.argv.data(), exec.envp.data());
      ::_exit(127);
    }
    return pid;
  }

  RecordingServer service_, identity_;
  VantrelRunner run_;
};

TEST_F(ConfigFileTest, AFileThatIsNotRegularOrTooLargeStopsTheRunAndIsLeftAsItIs) {
  const std::string cf = home() + "/.cf/config.json";
  const support::json::Value logged_out = WithoutAccessToken();
  struct Case {
    std::string name;
    std::function<void()> setup;
    std::function<bool()> unchanged;
    std::string path, reason;
    bool during_run = false;  // a failure raised during the run is printed on standard output
  };
  const Case cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(host().c_str(), 0600), 0); },
       [&] { return fs::is_fifo(host()); }, host(), "not a regular file"},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", host()); },
       [&] { return fs::read_symlink(host()) == "/dev/zero"; }, host(), "not a regular file"},
      {"5 MiB",
       [&] {
         run_.WriteConfig(e2e::LoggedInConfig(3600).dump());
         ASSERT_EQ(::truncate(host().c_str(), 5 << 20), 0);
       },
       [&] { return fs::file_size(host()) == 5u << 20; }, host(),
       "file too large (more than 4 MiB)"},
      // Read only when no identity token is stored.
      {"a pipe as the Cloud Foundry file",
       [&] {
         run_.WriteConfig(logged_out.dump());
         fs::create_directory(home() + "/.cf");
         ASSERT_EQ(::mkfifo(cf.c_str(), 0600), 0);
       },
       [&] { return fs::is_fifo(cf); }, cf, "not a regular file", true},
  };
  for (const Case& c : cases) {
    fs::remove(host());
    fs::remove_all(home() + "/.cf");
    c.setup();
    ProcessResult r = run_.Run({"version"});
    EXPECT_FALSE(r.timed_out) << c.name;
    const std::string text = "configuration error: read " + c.path + ": " + c.reason + "\n";
    EXPECT_EQ(r.out, c.during_run ? text : "") << c.name;
    EXPECT_EQ(r.err, c.during_run ? "" : text) << c.name;
    EXPECT_EQ(r.exit_code, 1) << c.name;
    EXPECT_TRUE(c.unchanged()) << c.name;
  }
  EXPECT_TRUE(service_.requests().empty());
}

// A hand edit's slip: the run stops FAILED before any request, naming the file and the fault's
// place, and the file is left byte for byte. The host file is read before the run, the Cloud
// Foundry file during it (when no identity token is stored). SendMetadata needs neither.
TEST_F(ConfigFileTest, AConfigurationTheReaderDoesNotTakeStopsTheRunAndIsKept) {
  const std::string cf = home() + "/.cf/config.json";
  std::string trailing_comma = e2e::LoggedInConfig(3600).dump(2);
  trailing_comma.insert(trailing_comma.size() - 2, ",");  // after the last member
  const support::json::Value logged_out = WithoutAccessToken();
  struct Case {
    std::string what, host, cf;  // cf: "" for no Cloud Foundry file
    std::string path, fault;
  };
  const Case cases[] = {
      {"a trailing comma in the host file", trailing_comma, "", host(),
       "invalid character '}' at line 9, column 1"},
      {"an array as the Cloud Foundry file", logged_out.dump(2), "[\n]", cf,
       "an array instead of a JSON object at line 1, column 1"},
  };
  for (const Case& c : cases) {
    WriteFiles(c.host, c.cf);
    ProcessResult r = run_.Run({"version"});
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, "FAILED\n" + c.path + ": " + c.fault + "; the file was left as it was\n\n")
        << c.what;
    EXPECT_EQ(r.exit_code, 1) << c.what;
    EXPECT_EQ(run_.config_home().Read("config.json"), c.host) << c.what;
    if (!c.cf.empty()) {
      EXPECT_EQ(run_.config_home().Read(".cf/config.json"), c.cf) << c.what;
    }

    r = run_.Run({"SendMetadata"});
    EXPECT_TRUE(r.out.starts_with("{\"Name\":\"vantrel\"")) << c.what << ": " << r.out;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_EQ(r.exit_code, 0) << c.what;
    EXPECT_EQ(run_.config_home().Read("config.json"), c.host) << c.what;
  }
  EXPECT_TRUE(service_.requests().empty());
}

// A refreshed pair that cannot be stored still makes the run's request, with a warning on the
// error stream; a folder that may be written but not read still takes the save. Root reads and
// writes every folder, so the program runs as another user there.
TEST_F(ConfigFileTest, ARefreshedPairThatCannotBeStoredStillMakesTheRequest) {
  service_.Answer("GET", "/v1/workspaces/ws-1", 200, R"({"id":"ws-1","name":"n"})");
  const std::vector<std::string> args{"ws", "get", "--id", "ws-1", "--json"};
  run_.WriteConfig(e2e::LoggedInConfig(3600).dump(2));
  const ProcessResult reference = run_.Run(args);
  ASSERT_EQ(reference.exit_code, 0) << reference.err;
  const std::string access = e2e::Jwt(e2e::Now() + 7200);
  identity_.Answer("POST", "/identity/token", 200, TokenAnswer(access, "refresh-2"));
  struct Case {
    std::string what;
    mode_t mode;  // of the configuration folder during the run
    bool stored;
  };
  const Case cases[] = {
      {"a folder without read permission", 0300, true},
      {"a folder without write permission", 0500, false},
  };
  for (const Case& c : cases) {
    service_.ClearRequests();
    const std::string before = e2e::LoggedInConfig(30).dump(2);
    run_.WriteConfig(before);
    testing_support::AsUnprivilegedUser(home(), [&] {
      ASSERT_EQ(::chmod(home().c_str(), c.mode), 0);
      const ProcessResult r = run_.Run(args);
      ASSERT_EQ(::chmod(home().c_str(), 0700), 0);
      EXPECT_EQ(r.out, reference.out) << c.what;
      EXPECT_EQ(r.err, c.stored ? ""
                                : "Warning: the refreshed tokens could not be stored, so only "
                                  "this command uses them: save " +
                                      host() + ": no new file can be made in " + home() +
                                      " (permission denied), so the file was left as it was\n")
          << c.what;
      EXPECT_EQ(r.exit_code, 0) << c.what;
    });
    const auto requests = service_.requests();
    ASSERT_EQ(requests.size(), 1u) << c.what;
    EXPECT_EQ(requests[0].Header("Authorization"), access) << c.what;
    const std::string now = run_.config_home().Read("config.json");
    if (!c.stored) {
      EXPECT_EQ(now, before) << c.what;
      continue;
    }
    auto file = support::json::Parse(now);
    ASSERT_TRUE(file) << c.what;
    EXPECT_EQ((*file)["IAMToken"], "Bearer " + access) << c.what;
    EXPECT_EQ((*file)["IAMRefreshToken"], "refresh-2") << c.what;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(home())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"config.json"}) << c.what;
  }
}

TEST_F(ConfigFileTest, RunsKilledWhileTheySaveLeaveTheOldOrTheNewConfiguration) {
  std::mutex mu;
  std::condition_variable cv;
  int asked = 0;
  auto last_asked = std::chrono::steady_clock::now();
  // What stood beside the file while each run waited for its refresh, which it asks for after
  // it read the file and before it saves.
  std::vector<std::vector<std::string>> beside;
  // The new access token expires within ten minutes too, so that every run refreshes.
  const std::string answer = TokenAnswer(e2e::Jwt(e2e::Now() + 300), "refresh-2");
  identity_.On("POST", "/identity/token", [&](const RecordedRequest&) {
    std::lock_guard lock(mu);
    ++asked;
    beside.push_back(TempFiles(home()));
    last_asked = std::chrono::steady_clock::now();
    cv.notify_all();
    return Reply{200, answer};
  });
  auto wait_for_refresh = [&](int n) {
    std::unique_lock lock(mu);
    return cv.wait_for(lock, std::chrono::seconds(60), [&] { return asked >= n; });
  };

  const std::string before = e2e::LoggedInConfig(60).dump(2);
  const std::string backup = home() + "/backup.json";
  run_.WriteConfig(before);
  ProcessResult whole = run_.Run({"version", "--json"});
  ASSERT_EQ(whole.exit_code, 0) << whole.err;
  const std::string after = run_.config_home().Read("config.json");
  ASSERT_NE(after, before);
  // Kills fall between the refresh's answer and the end of the run, where the save is.
  auto span = std::chrono::steady_clock::now() - last_asked;

  std::mt19937 random(2024);
  std::uniform_int_distribution<long> delay(
      0, std::chrono::duration_cast<std::chrono::microseconds>(span).count());
  for (int round = 1; round <= 10; ++round) {
    // As the host tool left it; every other round hard-linked to a backup of the user's.
    const bool linked = round % 2 == 0;
    fs::remove(host());
    fs::remove(backup);
    run_.WriteConfig(before);
    if (linked) fs::create_hard_link(host(), backup);

    pid_t pid = Spawn({"version", "--json"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(wait_for_refresh(round + 1)) << "round " << round;
    // This run has read the file: what the one killed before it left beside it is gone. (Seen
    // from here, later, the run's own save may stand beside it, between its link and rename.)
    {
      std::lock_guard lock(mu);
      ASSERT_EQ(beside.back(), std::vector<std::string>{}) << "round " << round;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);

    const std::string now = run_.config_home().Read("config.json");
    ASSERT_TRUE(now == before || now == after)
        << "round " << round << ": " << now.size() << " bytes";
    // The save replaces the file: the backup keeps the content it had.
    if (linked) {
      ASSERT_EQ(run_.config_home().Read("backup.json"), before) << "round " << round;
    }
  }
  ASSERT_EQ(run_.Run({"SendMetadata"}).exit_code, 0);
  EXPECT_EQ(TempFiles(home()), std::vector<std::string>{});
}

TEST_F(ConfigFileTest, ConcurrentRefreshesKeepWhatTheHostToolChangedMeanwhile) {
  constexpr int kRuns = 12;
  std::mutex mu;
  std::condition_variable cv;
  std::map<int, std::pair<std::string, std::string>> answered;  // access and refresh token
  bool host_changed = false;
  // Every run has read the file and waits for its tokens when the host tool changes it.
  identity_.On("POST", "/identity/token", [&](const RecordedRequest&) {
    std::unique_lock lock(mu);
    const int n = static_cast<int>(answered.size()) + 1;
    answered[n] = {e2e::Jwt(e2e::Now() + 7200 + n), "refresh-" + std::to_string(n + 1)};
    cv.notify_all();
    cv.wait_for(lock, std::chrono::seconds(60), [&] { return host_changed; });
    return Reply{200, TokenAnswer(answered[n].first, answered[n].second)};
  });
  support::json::Value config = e2e::LoggedInConfig(60);
  config["HostOnly"] = {{"kept", true}};
  run_.WriteConfig(config.dump(2));

  std::vector<std::future<ProcessResult>> runs;
  for (int i = 0; i < kRuns; ++i)
    runs.push_back(std::async(std::launch::async, [&] { return run_.Run({"version", "--json"}); }));
  {
    std::unique_lock lock(mu);
    ASSERT_TRUE(
        cv.wait_for(lock, std::chrono::seconds(60), [&] { return answered.size() == kRuns; }));
    config["Region"] = "eu-de";
    config["HostOnly"]["changed"] = true;
    run_.WriteConfig(config.dump(2));
    host_changed = true;
    cv.notify_all();
  }
  for (auto& run : runs) {
    ProcessResult r = run.get();
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
  }

  auto file = support::json::Parse(run_.config_home().Read("config.json"));
  ASSERT_TRUE(file);
  EXPECT_EQ((*file)["Region"], "eu-de");
  EXPECT_EQ((*file)["HostOnly"].dump(), R"({"changed":true,"kept":true})");
  bool one_pair = false;
  for (const auto& [n, pair] : answered)
    one_pair |=
        (*file)["IAMToken"] == "Bearer " + pair.first && (*file)["IAMRefreshToken"] == pair.second;
  EXPECT_TRUE(one_pair) << file->dump(2);
}

// The host tool renames in a new configuration while a run waits for its refreshed tokens:
// another account's login, or a logout. The file keeps what the host tool wrote; the run still
// makes its own request with its new access token.
TEST_F(ConfigFileTest, ARefreshDoesNotUndoALoginOrLogoutTheHostToolMadeMeanwhile) {
  service_.Answer("GET", "/v1/workspaces/ws-1", 200, R"({"id":"ws-1","name":"n"})");
  run_.WriteConfig(e2e::LoggedInConfig(3600).dump(2));
  const ProcessResult reference = run_.Run({"ws", "get", "--id", "ws-1", "--json"});
  ASSERT_EQ(reference.exit_code, 0) << reference.err;

  support::json::Value other = e2e::LoggedInConfig(3600);
  other["IAMRefreshToken"] = "other-refresh";
  other["Account"] = {{"GUID", "acc-2"}, {"Name", "Other"}, {"Owner", "o"}};
  support::json::Value logged_out = e2e::LoggedInConfig(3600);
  logged_out["IAMToken"] = "";
  logged_out["IAMRefreshToken"] = "";
  struct Case {
    std::string what;
    std::string meanwhile;  // what the host tool renames in; "" for nothing
  };
  const Case cases[] = {
      {"nobody else", ""},
      {"another account logged in", other.dump(2)},
      {"logged out", logged_out.dump(2)},
  };

  std::mutex mu;
  std::condition_variable cv;
  bool asked = false, host_done = false;
  const std::string access = e2e::Jwt(e2e::Now() + 7200);
  identity_.On("POST", "/identity/token", [&](const RecordedRequest&) {
    std::unique_lock lock(mu);
    asked = true;
    cv.notify_all();
    cv.wait_for(lock, std::chrono::seconds(60), [&] { return host_done; });
    return Reply{200, TokenAnswer(access, "refresh-2")};
  });
  for (const Case& c : cases) {
    {
      std::lock_guard lock(mu);
      asked = host_done = false;
    }
    service_.ClearRequests();
    // Within the ten minutes before expiry, so the run refreshes first.
    run_.WriteConfig(e2e::LoggedInConfig(30).dump(2));
    auto run = std::async(std::launch::async, [&] {
      return run_.Run({"ws", "get", "--id", "ws-1", "--json"});
    });
    {
      std::unique_lock lock(mu);
      ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(60), [&] { return asked; })) << c.what;
      if (!c.meanwhile.empty()) {
        run_.config_home().Write("config.json.new", c.meanwhile);
        fs::rename(home() + "/config.json.new", host());
      }
      host_done = true;
      cv.notify_all();
    }
    const ProcessResult r = run.get();
    EXPECT_EQ(r.out, reference.out) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_EQ(r.exit_code, 0) << c.what;
    const auto requests = service_.requests();
    ASSERT_EQ(requests.size(), 1u) << c.what;
    EXPECT_EQ(requests[0].Header("Authorization"), access) << c.what;

    const std::string now = run_.config_home().Read("config.json");
    if (!c.meanwhile.empty()) {
      EXPECT_EQ(now, c.meanwhile) << c.what;
      continue;
    }
    auto file = support::json::Parse(now);
    ASSERT_TRUE(file) << c.what;
    EXPECT_EQ((*file)["IAMToken"], "Bearer " + access) << c.what;
    EXPECT_EQ((*file)["IAMRefreshToken"], "refresh-2") << c.what;
  }
}

// An identity service that answers with a token no real one comes near: the refresh fails and
// the file stays as it was, so that the next run still reads it.
TEST_F(ConfigFileTest, ARefreshedTokenTooLargeToKeepIsRefusedAndNothingIsStored) {
  std::string answer = TokenAnswer(std::string(5 << 20, 'a'), "refresh-2");
  identity_.On("POST", "/identity/token", [&](const RecordedRequest&) {
    return Reply{200, answer};
  });
  const std::string before = e2e::LoggedInConfig(30).dump(2);
  run_.WriteConfig(before);
  ProcessResult r = run_.Run({"version"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "FAILED\nInvalid refresh token. Use `doduzivevo login` to get a new token.\n\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(run_.config_home().Read("config.json"), before);
  EXPECT_TRUE(service_.requests().empty());

  answer = TokenAnswer(e2e::Jwt(e2e::Now() + 7200), "refresh-2");
  r = run_.Run({"version"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
}

// Logged in through the Cloud Foundry file alone, with no refresh token anywhere: the run ends
// as a failed refresh does, without asking the identity service for anything, and nothing is
// stored.
TEST_F(ConfigFileTest, NoRefreshIsAskedForWithoutARefreshToken) {
  identity_.Answer("POST", "/identity/token", 200,
                   TokenAnswer(e2e::Jwt(e2e::Now() + 7200), "refresh-2"));
  support::json::Value host = WithoutAccessToken();
  host.erase("IAMRefreshToken");
  const std::string cf = "{\"ConfigVersion\": 3, \"AccessToken\": \"bearer x\"}";
  WriteFiles(host.dump(2), cf);
  const ProcessResult r = run_.Run({"version"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "FAILED\nInvalid refresh token. Use `doduzivevo login` to get a new token.\n\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(identity_.requests().empty());
  EXPECT_TRUE(service_.requests().empty());
  EXPECT_EQ(run_.config_home().Read("config.json"), host.dump(2));
  EXPECT_EQ(run_.config_home().Read(".cf/config.json"), cf);
}

// Token keys spelt by hand: the refreshed pair goes under them, so the next runs read it and
// do not refresh again with a refresh token already spent.
TEST_F(ConfigFileTest, TokensUnderKeysSpeltByHandAreRefreshedOnce) {
  const std::string access = e2e::Jwt(e2e::Now() + 7200);
  identity_.Answer("POST", "/identity/token", 200, TokenAnswer(access, "refresh-2"));
  support::json::Value host = e2e::LoggedInConfig(60);
  host["iamtoken"] = host["IAMToken"];
  host["iamrefreshtoken"] = host["IAMRefreshToken"];
  host.erase("IAMToken");
  host.erase("IAMRefreshToken");
  run_.WriteConfig(host.dump(2));
  for (int run = 1; run <= 3; ++run) {
    const ProcessResult r = run_.Run({"version"});
    EXPECT_EQ(r.out, kVersionTable) << "run " << run;
    EXPECT_EQ(r.err, "") << "run " << run;
    EXPECT_EQ(r.exit_code, 0) << "run " << run;
  }
  const auto refreshes = identity_.requests();
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_NE(refreshes[0].body.find("&refresh_token=refresh-1&"), std::string::npos)
      << refreshes[0].body;
  EXPECT_EQ(run_.config_home().Read("config.json"),
            "{\n"
            "  \"APIEndpoint\": \"https://cloud.korvo.example\",\n"
            "  \"IAMEndpoint\": \"https://iam.cloud.korvo.example\",\n"
            "  \"Locale\": \"en_US\",\n"
            "  \"Region\": \"us-south\",\n"
            "  \"SDKVersion\": \"0.3.0\",\n"
            "  \"iamrefreshtoken\": \"refresh-2\",\n"
            "  \"iamtoken\": \"Bearer " +
                access +
                "\"\n"
                "}");
}

// A save leaves nothing beside the file; whatever stands under the lock name of earlier
// versions or under the temporary name makes no run wait or fail, and is left as it is, but
// for the empty lock file that earlier versions left behind.
TEST_F(ConfigFileTest, NothingBesideTheFileIsLeftOrBlocksASave) {
  const std::string answer = TokenAnswer(e2e::Jwt(e2e::Now() + 7200), "refresh-2");
  identity_.On("POST", "/identity/token", [&](const RecordedRequest&) {
    return Reply{200, answer};
  });
  struct Case {
    std::string what, name;  // name: what stands beside config.json before the run
    std::function<int(const std::string&)> make;  // 0, or the errno of a failure
    bool kept;
  };
  auto fifo = [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0 ? 0 : errno; };
  auto directory = [](const std::string& p) {
    std::error_code ec;
    fs::create_directory(p, ec);
    return ec.value();
  };
  const Case cases[] = {
      {"nothing", "", nullptr, false},
      {"a pipe as the lock", ".config.json.lock", fifo, true},
      {"a pipe as the temporary file", ".config.json.tmp", fifo, true},
      {"a directory as the temporary file", ".config.json.tmp", directory, true},
      {"a directory as the lock", ".config.json.lock", directory, true},
      {"a link as the lock", ".config.json.lock",
       [](const std::string& p) { return ::symlink("elsewhere", p.c_str()) == 0 ? 0 : errno; },
       true},
      {"an earlier version's lock file", ".config.json.lock",
       [&](const std::string& p) {
         run_.config_home().Write(fs::path(p).filename().string(), "");
         return 0;
       },
       false},
  };
  std::vector<std::string> skipped;
  for (const Case& c : cases) {
    for (const auto& e : fs::directory_iterator(home())) fs::remove_all(e.path());
    run_.WriteConfig(e2e::LoggedInConfig(60).dump(2));
    if (c.make) {
      if (int err = c.make(home() + "/" + c.name)) {
        // Some file systems take no pipes: the case cannot be made here.
        skipped.push_back(c.what + ": " + std::strerror(err));
        continue;
      }
    }
    ProcessResult r = run_.Run({"version"});
    EXPECT_FALSE(r.timed_out) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_EQ(r.exit_code, 0) << c.what;
    auto file = support::json::Parse(run_.config_home().Read("config.json"));
    ASSERT_TRUE(file) << c.what;
    EXPECT_EQ((*file)["IAMRefreshToken"], "refresh-2") << c.what;
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(home())) names.insert(e.path().filename().string());
    std::set<std::string> want{"config.json"};
    if (c.kept) want.insert(c.name);
    EXPECT_EQ(names, want) << c.what;
  }
  if (!skipped.empty()) {
    std::string reasons;
    for (const std::string& s : skipped) reasons += s + "; ";
    GTEST_SKIP() << "not made on this file system: " << reasons;
  }
}

TEST_F(ConfigFileTest, ALoneSurrogateEscapeIsReadAsAReplacementCharacter) {
  const std::string members =
      R"("s1": "\ud800", "s2": "\udc00", "s3": "\ud800x", "s4": "\ud800\ud83d\ude00")";
  // Read as it is, not taken for a broken file and replaced.
  const std::string file = ConfigWith(3600, members);
  run_.WriteConfig(file);
  ProcessResult r = run_.Run({"version"});
  EXPECT_EQ(r.out, kVersionTable);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(run_.config_home().Read("config.json"), file);

  // Saved as the character read.
  const std::string access = e2e::Jwt(e2e::Now() + 7200);
  identity_.Answer("POST", "/identity/token", 200, TokenAnswer(access, "refresh-2"));
  run_.WriteConfig(ConfigWith(60, members));
  r = run_.Run({"version"});
  EXPECT_EQ(r.out, kVersionTable);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(run_.config_home().Read("config.json"),
            SavedConfig(access,
                        "  \"s1\": \"\xEF\xBF\xBD\",\n"
                        "  \"s2\": \"\xEF\xBF\xBD\",\n"
                        "  \"s3\": \"\xEF\xBF\xBDx\",\n"
                        "  \"s4\": \"\xEF\xBF\xBD\xF0\x9F\x98\x80\"\n"));
}

TEST_F(ConfigFileTest, NegativeZerosKeepTheirFormAcrossSaves) {
  // The new access token expires within ten minutes too, so that every run saves a new pair.
  const std::string access = e2e::Jwt(e2e::Now() + 300);
  identity_.Answer("POST", "/identity/token", 200, TokenAnswer(access, "refresh-2"));
  run_.WriteConfig(ConfigWith(60, R"("n1": -0e400, "n2": -0.0, "n3": -0)"));
  for (int run = 1; run <= 2; ++run) {
    ProcessResult r = run_.Run({"version"});
    EXPECT_EQ(r.out, kVersionTable) << "run " << run;
    EXPECT_EQ(r.err, "") << "run " << run;
    EXPECT_EQ(r.exit_code, 0) << "run " << run;
    EXPECT_EQ(run_.config_home().Read("config.json"), SavedConfig(access,
                                                                  "  \"n1\": -0e400,\n"
                                                                  "  \"n2\": -0.0,\n"
                                                                  "  \"n3\": -0\n"))
        << "run " << run;
  }
  EXPECT_EQ(identity_.requests().size(), 2u);
}

TEST_F(ConfigFileTest, ADanglingLinkGetsTheFileItNamesMade) {
  fs::create_directory(home() + "/real");
  fs::create_symlink("real/config.json", host());
  ProcessResult r = run_.Run({"version"});
  EXPECT_EQ(r.out,
            "You have not logged in. Use `doduzivevo login` to log in to the Cloud server.\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(fs::is_symlink(host()));
  auto made = support::json::Parse(run_.config_home().Read("real/config.json"));
  ASSERT_TRUE(made);
  EXPECT_EQ((*made)["IAMToken"], "");
  EXPECT_EQ(fs::status(home() + "/real/config.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// A value of the wrong type (a number or a yes/no quoted by hand, a number for a text, a number
// that no field holds) takes its default for the run, with a warning that places it; the file is
// left byte for byte. The Cloud Foundry file is read during the run, when no identity token is
// stored.
TEST_F(ConfigFileTest, AValueOfTheWrongTypeTakesItsDefaultAndTheFileIsKept) {
  const std::string cf = home() + "/.cf/config.json";
  auto with = [](const std::string& key, support::json::Value value) {
    support::json::Value config = e2e::LoggedInConfig(3600);
    config[key] = std::move(value);
    return config.dump(2);
  };
  const std::string not_logged_in =
      "You have not logged in. Use `doduzivevo login` to log in to the Cloud server.\n";
  struct Case {
    std::string what, host, cf;  // cf: "" for no Cloud Foundry file
    std::string warning;         // what follows "Warning: " up to "; its default is used."
    std::string out;
    int exit_code;
  };
  const Case cases[] = {
      {"a number quoted", ConfigWith(3600, R"("HTTPTimeout": "60")"), "",
       host() + ": HTTPTimeout at line 9, column 18 is a string where a number belongs",
       kVersionTable, 0},
      {"a yes/no quoted", ConfigWith(3600, R"("SSLDisabled": "false")"), "",
       host() + ": SSLDisabled at line 9, column 18 is a string where true or false belongs",
       kVersionTable, 0},
      {"a number for a text", with("Region", 5), "",
       host() + ": Region at line 3, column 13 is a number where a string belongs", kVersionTable,
       0},
      {"a number that no field holds", ConfigWith(3600, R"("UpdateCheckInterval": 1e400)"), "",
       host() + ": UpdateCheckInterval at line 9, column 26 is a number that its field cannot hold",
       kVersionTable, 0},
      {"within a nested record", ConfigWith(3600, R"("Account": {"GUID": 5, "Name": "n"})"), "",
       host() + ": Account.GUID at line 9, column 23 is a number where a string belongs",
       kVersionTable, 0},
      {"the access token", with("IAMToken", 5), "",
       host() + ": IAMToken at line 5, column 15 is a number where a string belongs", not_logged_in,
       1},
      {"in the Cloud Foundry file", WithoutAccessToken().dump(2),
       "{\n  \"ConfigVersion\": 3,\n  \"AccessToken\": 5\n}",
       cf + ": AccessToken at line 3, column 18 is a number where a string belongs", not_logged_in,
       1},
  };
  for (const Case& c : cases) {
    WriteFiles(c.host, c.cf);
    const ProcessResult r = run_.Run({"version"});
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.err, "Warning: " + c.warning + "; its default is used.\n") << c.what;
    EXPECT_EQ(r.exit_code, c.exit_code) << c.what;
    EXPECT_EQ(run_.config_home().Read("config.json"), c.host) << c.what;
    if (!c.cf.empty()) {
      EXPECT_EQ(run_.config_home().Read(".cf/config.json"), c.cf) << c.what;
    }
  }
}

// A token save changes the two tokens only: a value of the wrong type stays as it was written,
// under the key as it was written.
TEST_F(ConfigFileTest, ATokenSaveKeepsAValueOfTheWrongTypeAsItWasWritten) {
  const std::string access = e2e::Jwt(e2e::Now() + 7200);
  identity_.Answer("POST", "/identity/token", 200, TokenAnswer(access, "refresh-2"));
  run_.WriteConfig(ConfigWith(60, R"("sslDisabled": "false", "updatecheckinterval": 1e400)"));
  const ProcessResult r = run_.Run({"version"});
  EXPECT_EQ(r.out, kVersionTable);
  EXPECT_EQ(r.err, "Warning: " + host() +
                       ": sslDisabled at line 9, column 18 is a string where true or false "
                       "belongs; its default is used.\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(run_.config_home().Read("config.json"),
            SavedConfig(access,
                        "  \"sslDisabled\": \"false\",\n"
                        "  \"updatecheckinterval\": 1e400\n"));
}

// A host tool that saves in place empties the file a moment before it writes it again. A run
// that reads it meanwhile finds no settings and leaves the file where it is, so that the bytes
// the host tool writes next land in the file that the next run reads.
TEST_F(ConfigFileTest, AnEmptyConfigurationIsLeftWhereItIs) {
  const std::string cf = home() + "/.cf/config.json";
  const support::json::Value logged_out = WithoutAccessToken();
  struct Case {
    std::string what;
    std::string emptied;  // the file the host tool empties
    std::string blank;    // what it holds meanwhile
    std::string other;    // the host file's content when the emptied one is the other file
    std::string written;  // what the host tool writes next
  };
  const Case cases[] = {
      {"the host file", host(), "", "", e2e::LoggedInConfig(3600).dump(2)},
      {"the host file with blanks", host(), " \n", "", e2e::LoggedInConfig(3600).dump(2)},
      {"the Cloud Foundry file", cf, "", logged_out.dump(2), "{\"ConfigVersion\": 3}"},
  };
  for (const Case& c : cases) {
    fs::remove_all(home() + "/.cf");
    fs::create_directory(home() + "/.cf");
    if (!c.other.empty()) run_.WriteConfig(c.other);
    const int fd = ::open(c.emptied.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << c.what;
    ASSERT_EQ(::write(fd, c.blank.data(), c.blank.size()), ssize_t(c.blank.size())) << c.what;
    const ProcessResult r = run_.Run({"version"});
    EXPECT_EQ(r.out,
              "You have not logged in. Use `doduzivevo login` to log in to the Cloud server.\n")
        << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_EQ(r.exit_code, 1) << c.what;
    ASSERT_EQ(::pwrite(fd, c.written.data(), c.written.size(), 0), ssize_t(c.written.size()))
        << c.what;
    ::close(fd);
    std::ifstream in(c.emptied, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.written) << c.what;
  }
}

// Under a file size limit below the configuration's size the refreshed pair cannot be stored:
// the save fails with its error, and the run makes its request with the new pair all the same.
TEST_F(ConfigFileTest, ASaveBeyondTheFileSizeLimitFailsAndTheRunGoesOn) {
  service_.Answer("GET", "/v1/workspaces/ws-1", 200, R"({"id":"ws-1","name":"n"})");
  const std::vector<std::string> args{"ws", "get", "--id", "ws-1", "--json"};
  run_.WriteConfig(e2e::LoggedInConfig(3600).dump(2));
  const ProcessResult reference = run_.Run(args);
  ASSERT_EQ(reference.exit_code, 0) << reference.err;
  service_.ClearRequests();

  const std::string access = e2e::Jwt(e2e::Now() + 7200);
  identity_.Answer("POST", "/identity/token", 200, TokenAnswer(access, "refresh-2"));
  const std::string before = ConfigWith(30, "\"Padding\": \"" + std::string(60000, 'x') + "\"");
  run_.WriteConfig(before);
  run_.LimitFileSize(20000);
  const ProcessResult r = run_.Run(args);
  if (r.exit_code == 127 && r.out.empty() && r.err.empty())
    GTEST_SKIP() << "the file size limit cannot be set for the program here";
  EXPECT_EQ(r.out, reference.out);
  EXPECT_EQ(r.err,
            "Warning: the refreshed tokens could not be stored, so only this command uses them: "
            "write " +
                host() + ": file too large\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(run_.config_home().Read("config.json"), before);
  const auto requests = service_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Authorization"), access);
}

}  // namespace
