// Test fixture of the output tests: a UI over in-memory streams, the English catalogue and
// colour off, so that every byte written can be compared.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "hostkit/environment.h"
#include "hostkit/terminal/colors.h"
#include "hostkit/terminal/ui.h"
#include "hostkit/terminal/writer.h"
#include "i18n/i18n.h"

namespace utils {

class OutputTest : public ::testing::Test {
 protected:
  OutputTest() : ui_(hostkit::terminal::NewUI(-1, out_, err_)) {
    auto t = i18n::InitWithLocale("en_US");
    EXPECT_TRUE(t.has_value());
    if (t) i18n::SetT(*t);
    hostkit::terminal::InitColorSupport(hostkit::MapEnvironment{});
  }

  hostkit::terminal::UI& ui() { return *ui_; }
  const std::string& out() const { return out_.str(); }
  const std::string& err() const { return err_.str(); }

  hostkit::terminal::BufferWriter out_;
  hostkit::terminal::BufferWriter err_;
  std::unique_ptr<hostkit::terminal::UI> ui_;
};

}  // namespace utils
