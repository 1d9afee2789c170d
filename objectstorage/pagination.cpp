#include "objectstorage/pagination.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "objectstorage/awsutil/copy.h"
#include "objectstorage/awsutil/path_value.h"

namespace objectstorage {

namespace {

using awsutil::Any;

// Set to 1 when its notice has been written; changed only by compare-and-swap.
constinit std::atomic<uint32_t> logDeprecatedHasNextPage{0};
constinit std::atomic<uint32_t> logDeprecatedNextPage{0};
constinit std::atomic<uint32_t> logDeprecatedEachPage{0};

// A call without a logger leaves the flag alone, so a later call with one still writes it.
void logDeprecatedf(const std::shared_ptr<Logger>& logger, std::atomic<uint32_t>& flag,
                    const char* message) {
  if (!logger) return;
  uint32_t unset = 0;
  if (flag.compare_exchange_strong(unset, 1)) logger->Log(std::string(message));
}

// One slot per output token; an empty slot holds nothing.
using Tokens = std::vector<Any>;

// A failed query counts as no values.
std::vector<Any> Values(const Any& data, const std::string& path) {
  auto got = awsutil::ValuesAtPath(data, path);
  return got ? std::move(*got) : std::vector<Any>{};
}

// Whether v is a plain value of that scalar or a reference to one; *value is then the value,
// or null for an unset reference.
bool ScalarOf(const Any& v, awsutil::Scalar scalar, const void** value) {
  if (!v.has_value()) return false;
  const awsutil::Type* t = v.type();
  const void* at = v.get();
  if (t->kind == awsutil::Kind::Reference) {
    const auto& ref = static_cast<const awsutil::ReferenceType&>(*t);
    at = ref.Target(v.get());
    t = &ref.Elem();
  }
  if (t->kind != awsutil::Kind::Plain ||
      static_cast<const awsutil::PlainType*>(t)->scalar != scalar)
    return false;
  *value = at;
  return true;
}

// false, or an optional truth value that is unset or false.
bool IsFalse(const Any& v) {
  const void* b = nullptr;
  return ScalarOf(v, awsutil::Scalar::Bool, &b) && (!b || !*static_cast<const bool*>(b));
}

// An empty text, or an optional text that is unset or empty.
bool IsEmptyText(const Any& v) {
  const void* s = nullptr;
  return ScalarOf(v, awsutil::Scalar::Text, &s) &&
         (!s || static_cast<const std::string*>(s)->empty());
}

std::optional<Tokens> nextPageTokens(const Request& r, const awsutil::Type& output) {
  const Paginator* p = r.Operation ? r.Operation->Paginator.get() : nullptr;
  if (!p) return std::nullopt;
  const Any data = r.Data ? Any::Holding(output, r.Data) : Any();
  if (!p->TruncationToken.empty()) {
    auto truncated = Values(data, p->TruncationToken);
    if (truncated.empty() || IsFalse(truncated.front())) return std::nullopt;
  }
  Tokens tokens;
  bool found = false;
  for (const std::string& path : p->OutputTokens) {
    auto values = Values(data, path);
    if (values.empty() || IsEmptyText(values.front())) {
      tokens.emplace_back();
      continue;
    }
    tokens.push_back(values.front());
    found = true;
  }
  if (!found) return std::nullopt;
  return tokens;
}

}  // namespace

bool HasNextPage(Request& r, const awsutil::Type& output) {
  logDeprecatedf(r.Config.Logger, logDeprecatedHasNextPage,
                 "Request.HasNextPage deprecated. Use Pagination type for configurable pagination "
                 "of API operations");
  return nextPageTokens(r, output).has_value();
}

std::shared_ptr<Request> NextPage(Request& r, const PageTypes& types) {
  logDeprecatedf(r.Config.Logger, logDeprecatedNextPage,
                 "Request.NextPage deprecated. Use Pagination type for configurable pagination of "
                 "API operations");
  auto tokens = nextPageTokens(r, types.output);
  if (!tokens) return nullptr;

  auto data = types.output.New();
  auto params = awsutil::CopyOf(types.input, r.Params.get());
  auto next = NewRequest(r.Config, r.ClientInfo, r.Handlers, r.Retryer, r.Operation, params, data);
  const Any input = Any::Holding(types.input, params);
  const auto& input_tokens = r.Operation->Paginator->InputTokens;
  // A paginator with more input than output tokens passes no value to the extra ones.
  for (size_t i = 0; i < input_tokens.size(); ++i)
    awsutil::SetValueAtPath(input, input_tokens[i], i < tokens->size() ? (*tokens)[i] : Any());
  return next;
}

support::Error EachPage(
    Request& r, const PageTypes& types,
    const std::function<bool(const std::shared_ptr<void>& data, bool last)>& fn) {
  logDeprecatedf(r.Config.Logger, logDeprecatedEachPage,
                 "Request.EachPage deprecated. Use Pagination type for configurable pagination of "
                 "API operations");
  std::shared_ptr<Request> held;  // keeps the pages after the first alive
  for (Request* page = &r; page;) {
    if (auto err = page->Send()) return err;
    const bool last = !HasNextPage(*page, types.output);
    if (!fn(page->Data, last)) return page->Error;
    held = NextPage(*page, types);
    page = held.get();
  }
  return {};
}

}  // namespace objectstorage
