/*
 * Turns the vantrel-standin command line into Options, one flag at a time, in the order given.
 * Each flag's value comes either after "=" in the same argument or from the next argument. Numbers
 * are range-checked here, while --fail values go to ParseFailRule, whose errors are returned
 * unchanged. The first bad flag ends parsing with an error, so later arguments are never looked
 * at.
 */
#include "test/standin/options.h"

#include "support/fmt.h"
#include "support/strings.h"

namespace standin {

const char* const kUsage =
    "usage: vantrel-standin [--port N] [--log FILE] [--fail METHOD,PATH,STATUS[,BODY]]...\n"
    "                       [--token TOKEN] [--idle-timeout SECONDS]\n"
    "Serves a stand-in of the Vantrel service on 127.0.0.1 and prints the port on the first\n"
    "line of standard output. Stops on SIGTERM or SIGINT, or after SECONDS without a request\n"
    "(default 600; 0 never).\n"
    "  --port N         port to listen on (default 0: any free port)\n"
    "  --log FILE       append one JSON line per request received (credentials masked)\n"
    "  --fail RULE      answer METHOD (or *) on PATH (as sent, escaped) with STATUS and BODY\n"
    "  --token TOKEN    require \"Authorization: TOKEN\" (\"Bearer TOKEN\" on /v2/settings/...)\n";

support::Result<Options> ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool has_value = false;
    // Only an argument that starts with "--" is split at its first "=", so "--log=a=b" gives the
    // value "a=b", while "-h=x" is kept whole and refused as unknown.
    if (size_t eq = name.find('='); support::HasPrefix(name, "--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      has_value = true;
    }
    // Help does not end parsing: a bad flag after "--help" still makes the call fail.
    if (name == "--help" || name == "-h") {
      o.help = true;
      continue;
    }
    if (name != "--port" && name != "--log" && name != "--fail" && name != "--token" &&
        name != "--idle-timeout")
      return support::Fail(support::Errorf("unknown flag %q", args[i]));
    // The next argument is taken even when it looks like a flag, so "--log --port" sets log_path
    // to "--port".
    if (!has_value) {
      if (i + 1 >= args.size())
        return support::Fail(support::Errorf("flag %s needs a value", name));
      value = args[++i];
    }
    if (name == "--port" || name == "--idle-timeout") {
      auto n = support::ParseInt(value);
      // Both flags share the upper bound of 1000000; --port is further held to 65535. For example,
      // "70000" fails for --port but is accepted for --idle-timeout.
      if (!n || *n < 0 || (name == "--port" && *n > 65535) || *n > 1000000)
        return support::Fail(support::Errorf("flag %s: invalid number %q", name, value));
      (name == "--port" ? o.port : o.idle_seconds) = static_cast<int>(*n);
    } else if (name == "--log") {
      o.log_path = value;
    } else if (name == "--token") {
      o.token = value;
    } else {
      auto rule = ParseFailRule(value);
      if (!rule) return support::Fail(rule.error());
      // Rules keep their command-line order, which matters because Service::Handle answers with
      // the first rule that matches.
      o.failures.push_back(std::move(*rule));
    }
  }
  // With no arguments at all this returns the defaults: port 0, no log, no rules, no token and 600
  // idle seconds.
  return o;
}

}  // namespace standin
