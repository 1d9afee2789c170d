/*
 * Renders each log entry as one JSON object on its own line and writes it to the configured
 * stream. Log drops entries below min_level. It then writes the level, a time from the config's
 * clock, an optional short caller, the message, and a stack trace when the level is at or above
 * stacktrace_level. Last come the logger's permanent fields, followed by the entry's own. The
 * config and a mutex sit in a Sink held by shared_ptr, so every logger made by With shares one
 * stream, clock and lock while keeping its own list of permanent fields.
 */
#include "backend/platform/structured_logger.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace backend::platform {

namespace {

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warn:
      return "warn";
    case LogLevel::Error:
      return "error";
  }
  // A value cast from an int outside the four enumerators is named info.
  return "info";
}

// The file's last two path elements and the line ("lib/account_cache.cpp:42").
std::string ShortCaller(const std::source_location& where) {
  std::string_view file = where.file_name();
  size_t cut = file.rfind('/');
  // For "src/lib/x.cpp", cut is 7 and before is 3, giving "lib/x.cpp"; a path with only one slash
  // keeps its whole name.
  if (cut != std::string_view::npos && cut > 0) {
    size_t before = file.rfind('/', cut - 1);
    if (before != std::string_view::npos) file.remove_prefix(before + 1);
  }
  return std::string(file) + ":" + std::to_string(where.line());
}

std::string StackTrace() {
  void* frames[64];
  int n = backtrace(frames, 64);
  char** names = backtrace_symbols(frames, n);
  std::string out;
  // A null result from backtrace_symbols gives an empty trace; at most 64 frames are taken, and
  // frame 0 is dropped.
  for (int i = 1; names && i < n; ++i) {  // frame 0 is this function
    if (!out.empty()) out += '\n';
    out += names[i];
  }
  std::free(names);
  return out;
}

}  // namespace

std::string FormatLogTime(const support::Time& t) {
  const auto c = t.ToCivil();
  const int off = t.offset_seconds;
  // The sign is printed apart from the magnitude: -19800 seconds gives '-', 05 and 30, so "-0530".
  const int abs_off = off < 0 ? -off : off;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02d.%03d%c%02d%02d",
                static_cast<long long>(c.year), c.month, c.day, c.hour, c.minute, c.second,
                static_cast<int>(t.nanos / 1000000), off < 0 ? '-' : '+', abs_off / 3600,
                abs_off % 3600 / 60);
  return buf;
}

StructuredLogger::StructuredLogger(StructuredLoggerConfig config)
    : sink_(std::make_shared<Sink>()) {
  if (!config.now) config.now = [] { return support::Time::Now().Local(); };
  sink_->config = std::move(config);
}

StructuredLogger StructuredLogger::With(std::string key, support::json::Value value) const {
  // The copy shares sink_ with this logger, while the new field goes only into the copy's own
  // list, leaving this one unchanged.
  StructuredLogger copy = *this;
  copy.permanent_.emplace_back(std::move(key), std::move(value));
  return copy;
}

void StructuredLogger::Log(LogLevel level, std::string_view msg, const LogFields& fields,
                           std::source_location where) const {
  const auto& config = sink_->config;
  if (static_cast<int>(level) < static_cast<int>(config.min_level)) return;
  support::json::WriteOptions options;
  options.escape_html = false;
  support::json::Writer w(options);
  w.BeginObject();
  w.Key("level");
  w.String(LevelName(level));
  w.Key("utc_date");
  w.String(FormatLogTime(config.now()));
  if (config.add_caller) {
    w.Key("caller");
    w.String(ShortCaller(where));
  }
  w.Key("msg");
  w.String(msg);
  if (static_cast<int>(level) >= static_cast<int>(config.stacktrace_level)) {
    w.Key("stacktrace");
    w.String(StackTrace());
  }
  for (const auto* list : {&permanent_, &fields}) {
    for (const auto& [key, value] : *list) {
      w.Key(key);
      w.Raw(value);
    }
  }
  w.EndObject();
  // The line is complete before the lock is taken, so only the write and the flush are serialised
  // between loggers sharing the sink.
  std::string line = std::move(w.out());
  line += '\n';
  std::lock_guard<std::mutex> lock(sink_->mu);
  std::ostream& out = config.out ? *config.out : std::cerr;
  out << line;
  out.flush();
}

}  // namespace backend::platform
