// The older platform library's trace loggers: a null logger, one on standard error and one
// appending to a file, chosen from a trace setting.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "support/error.h"

namespace backend::legacy {

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void Print(std::string_view text) = 0;
  // The text is written as given: a format with inserts is the caller's to build, so text
  // that holds "%" is never read as a format.
  virtual void Printf(std::string_view text) = 0;
  virtual void Println(std::string_view text) = 0;
};

class PrinterCloser : public Printer {
 public:
  virtual support::Error Close() = 0;
};

class NullLogger : public Printer {
 public:
  void Print(std::string_view) override {}
  void Printf(std::string_view) override {}
  void Println(std::string_view) override {}
};

// Empty or "false" (any case): a NullLogger; "true" (any case): standard error; anything else
// names a file (case kept).
std::shared_ptr<Printer> NewLogger(std::string_view setting);
// Appends to the file, created with mode 0600 (a trace may hold tokens); when it cannot be
// opened, a logger on standard error that has already written why.
std::shared_ptr<PrinterCloser> NewFileLogger(const std::string& path);

// The package-wide logger (a NullLogger after start-up).
std::shared_ptr<Printer> TraceLogger();
void InitTrace();

}  // namespace backend::legacy
