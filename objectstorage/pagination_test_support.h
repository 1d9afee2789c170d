// A paged listing for the paging tests: its records and a fake service that answers from a
// table of pages keyed by the marker the request carries.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objectstorage/awsutil/value.h"
#include "objectstorage/coded_error.h"
#include "objectstorage/pagination.h"
#include "objectstorage/test_support.h"

namespace objectstorage::testing {

// The request record of the fake listing. The paginators' token names refer to these fields by
// name, as RecordFields lists them.
struct ListInput {
  std::optional<std::string> Marker;
  std::optional<std::string> Second;
  std::optional<int64_t> MaxKeys;
  static constexpr auto RecordFields() {
    return std::array{AWSUTIL_FIELD(ListInput, Marker), AWSUTIL_FIELD(ListInput, Second),
                      AWSUTIL_FIELD(ListInput, MaxKeys)};
  }
};

// The response record. IsTruncated, NextSecond and Number each serve as a truncation token in some
// test. Number defaults to 0.
struct ListOutput {
  std::optional<bool> IsTruncated;
  std::optional<std::string> NextMarker;
  std::optional<std::string> NextSecond;
  std::string Note;
  int64_t Number = 0;
  std::vector<std::string> Contents;
  static constexpr auto RecordFields() {
    return std::array{AWSUTIL_FIELD(ListOutput, IsTruncated), AWSUTIL_FIELD(ListOutput, NextMarker),
                      AWSUTIL_FIELD(ListOutput, NextSecond),  AWSUTIL_FIELD(ListOutput, Note),
                      AWSUTIL_FIELD(ListOutput, Number),      AWSUTIL_FIELD(ListOutput, Contents)};
  }
};

// Answers each request with the page stored under its marker ("" for none); a marker listed
// in `failing` fails the send.
struct FakeListing {
  // Missing markers are looked up with operator[], so an unknown marker inserts and returns a
  // default, empty page.
  std::map<std::string, ListOutput> pages;
  std::vector<std::string> failing;
  // Each send appends its marker, even when that send fails.
  std::vector<std::string> sent;  // the markers, in order

  Handlers MakeHandlers() {
    Handlers h;
    // The handlers capture this, so the FakeListing must outlive every request it starts.
    h.Send.PushBackNamed({"fake", [this](Request& r) {
                            auto in = std::static_pointer_cast<ListInput>(r.Params);
                            // No input, or an unset Marker, is looked up as "".
                            std::string marker = in && in->Marker ? *in->Marker : "";
                            sent.push_back(marker);
                            for (const auto& f : failing)
                              if (f == marker) r.Error = CodedError("Failed", "page " + marker);
                          }});
    h.Unmarshal.PushBackNamed({"fake", [this](Request& r) {
                                 auto in = std::static_pointer_cast<ListInput>(r.Params);
                                 std::string marker = in && in->Marker ? *in->Marker : "";
                                 *std::static_pointer_cast<ListOutput>(r.Data) = pages[marker];
                               }});
    return h;
  }

  // Each request gets freshly made handlers and a new, empty ListOutput. By default it also gets a
  // new input with every field unset.
  std::shared_ptr<Request> Start(std::shared_ptr<const Paginator> paginator, Config cfg = {},
                                 std::shared_ptr<ListInput> input = std::make_shared<ListInput>()) {
    Operation op;
    op.Name = "ListObjects";
    op.HTTPMethod = "GET";
    op.Paginator = std::move(paginator);
    auto r = MakeRequest(op, "https://example.test", std::move(cfg), MakeHandlers());
    r->Params = std::move(input);
    r->Data = std::make_shared<ListOutput>();
    return r;
  }
};

// One input/output token pair with MaxKeys as the limit. The truncation token is selectable so the
// tests can point it at other fields or at bad paths.
inline std::shared_ptr<const Paginator> MarkerPaginator(std::string truncation = "IsTruncated") {
  auto p = std::make_shared<Paginator>();
  p->InputTokens = {"Marker"};
  p->OutputTokens = {"NextMarker"};
  p->LimitToken = "MaxKeys";
  p->TruncationToken = std::move(truncation);
  return p;
}

// Truncation defaults to true. Pass false or nullopt to end or blur the chain.
inline ListOutput PageOf(std::vector<std::string> contents, std::optional<std::string> next,
                         std::optional<bool> truncated = true) {
  ListOutput out;
  out.Contents = std::move(contents);
  out.NextMarker = std::move(next);
  out.IsTruncated = truncated;
  return out;
}

}  // namespace objectstorage::testing
