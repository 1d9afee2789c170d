// The query language that reads values out of records (the part of JMESPath that paging
// tokens use): identifiers plain and "quoted", ".", "[n]" (negative counts from the end), "[]",
// "[*]", "*" and ".*", "||", "&&", "!" and parentheses.
#pragma once

#include <string>
#include <string_view>

#include "objectstorage/awsutil/value.h"
#include "support/error.h"

namespace objectstorage::awsutil {

// An expression that does not parse.
class QuerySyntaxError : public support::ErrorInfo {
 public:
  QuerySyntaxError(std::string message, std::string expression, size_t offset)
      : message_(std::move(message)), expression_(std::move(expression)), offset_(offset) {}
  // "SyntaxError: <message>".
  std::string Text() const override { return "SyntaxError: " + message_; }
  const std::string& expression() const { return expression_; }
  size_t offset() const { return offset_; }

 private:
  std::string message_;
  std::string expression_;
  size_t offset_;
};

// Evaluates the expression against root. An identifier selects the record field named by it
// with its first letter upper-cased and yields the field itself (a reference field yields the
// reference); a missing field or an unset reference reads as null. The result holds nothing
// for null; otherwise a value inside root (kept alive with it), a truth value, or the list of a
// projection's results as a std::vector<Any>.
support::Result<Any> Search(std::string_view expression, const Any& root);

}  // namespace objectstorage::awsutil
