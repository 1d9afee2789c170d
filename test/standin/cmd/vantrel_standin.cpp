// vantrel-standin: the stand-in Vantrel service as a program, for end-to-end tests and the demo.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "test/standin/options.h"
#include "test/standin/service.h"

namespace {
// Written only by the signal handler and read by the main loop; sig_atomic_t is the type a handler
// may set without a race.
volatile std::sig_atomic_t stop_requested = 0;
}  // namespace

int main(int argc, char** argv) {
  // argv[0] is skipped, so only the flags reach the parser.
  auto options = standin::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::fprintf(stderr, "vantrel-standin: %s\n%s", options.error().Text().c_str(),
                 standin::kUsage);
    // Exit code 2 marks a bad command line, distinct from the 1 returned for runtime failures such
    // as an unopenable log.
    return 2;
  }
  if (options->help) {
    std::fputs(standin::kUsage, stdout);
    return 0;
  }

  // Whichever thread a stop signal reaches, it only raises the flag the main loop watches.
  struct sigaction on_stop {};
  // A lambda that captures nothing converts to the plain function pointer sa_handler needs;
  // sa_flags stays zero from the {} initialisation.
  on_stop.sa_handler = [](int) { stop_requested = 1; };
  sigemptyset(&on_stop.sa_mask);
  sigaction(SIGTERM, &on_stop, nullptr);
  sigaction(SIGINT, &on_stop, nullptr);

  int log_fd = -1;
  if (!options->log_path.empty()) {
    // O_APPEND puts every write at the end of the file, even when several processes share the log.
    log_fd = open(options->log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log_fd < 0) {
      std::fprintf(stderr, "vantrel-standin: open %s: %s\n", options->log_path.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  std::mutex log_mu;
  standin::ServiceOptions service_options;
  service_options.failures = options->failures;
  service_options.token = options->token;
  if (log_fd >= 0) {
    service_options.log = [log_fd, &log_mu](const std::string& line) {
      std::lock_guard<std::mutex> lock(log_mu);
      std::string out = line + "\n";
      // One write per line so that a reader never sees half a line.
      if (write(log_fd, out.data(), out.size()) < 0)
        std::fprintf(stderr, "vantrel-standin: log write failed\n");
    };
  }
  standin::Service service(std::move(service_options));
  auto server = standin::HttpServer::Listen(
      options->port, [&service](const standin::Request& r) { return service.Handle(r); });
  if (!server) {
    std::fprintf(stderr, "vantrel-standin: %s\n", server.error().Text().c_str());
    return 1;
  }
  // The port goes out as the first line and is flushed at once, because a piped stdout is fully
  // buffered and a waiting reader would otherwise block.
  std::printf("%d\n", (*server)->port());
  std::fflush(stdout);

  const auto idle_limit = std::chrono::seconds(options->idle_seconds);
  while (!stop_requested) {
    // The loop polls every 100 ms, so a stop signal or the idle limit takes effect within about
    // that long.
    timespec wait{0, 100 * 1000 * 1000};
    nanosleep(&wait, nullptr);
    if (options->idle_seconds > 0 && (*server)->IdleFor() >= idle_limit) {
      std::fprintf(stderr, "vantrel-standin: idle for %d seconds, stopping\n",
                   options->idle_seconds);
      break;
    }
  }
  // The server is destroyed before the log descriptor is closed, so no request thread can still
  // write to a closed descriptor.
  server->reset();
  if (log_fd >= 0) close(log_fd);
  return 0;
}
