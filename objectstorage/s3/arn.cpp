/*
 * Parses and prints ARNs and narrows one to an access point. ParseARN only splits the text into
 * fields. ParseAccessPointARN then checks the resource type, region, account and name, in that
 * order.
 */
#include "objectstorage/s3/arn.h"

#include <algorithm>

#include "support/strings.h"

namespace objectstorage::s3 {

namespace {

constexpr std::string_view kPrefix = "arn:";
constexpr std::string_view kAccessPoint = "accesspoint";

}  // namespace

std::string ARN::String() const {
  return "arn:" + Partition + ":" + Service + ":" + Region + ":" + AccountID + ":" + Resource;
}

// The prefix's own colon counts. "arn:aws:s3:::bucket" has five and passes; "arn:aws:s3::bucket"
// has four and fails.
bool IsARN(std::string_view text) {
  return support::HasPrefix(text, kPrefix) && std::count(text.begin(), text.end(), ':') >= 5;
}

support::Result<ARN> ParseARN(std::string_view text) {
  if (!support::HasPrefix(text, kPrefix)) return support::Fail("arn: invalid prefix");
  std::string_view rest = text.substr(kPrefix.size());
  std::string fields[4];
  // Each of the four fields ends at the next colon and may be empty. The rest, colons included,
  // becomes the resource.
  for (auto& field : fields) {
    const auto colon = rest.find(':');
    if (colon == std::string_view::npos) return support::Fail("arn: not enough sections");
    field = std::string(rest.substr(0, colon));
    rest = rest.substr(colon + 1);
  }
  return ARN{fields[0], fields[1], fields[2], fields[3], std::string(rest)};
}

support::Result<std::shared_ptr<const Resource>> ParseAccessPointARN(std::string_view text) {
  auto arn = ParseARN(text);
  if (!arn) return support::Fail(arn.error());
  std::string_view res = arn->Resource;
  // The type runs up to the first "/" or ":". It is checked before region and account, so a bucket
  // ARN fails as an unknown type.
  const auto sep = res.find_first_of("/:");
  if (res.substr(0, sep) != kAccessPoint) return support::Fail("unknown resource type");
  if (arn->Region.empty()) return support::Fail("region not set");
  if (arn->AccountID.empty()) return support::Fail("account-id not set");
  const std::string_view name =
      sep == std::string_view::npos ? std::string_view() : res.substr(sep + 1);
  if (name.empty()) return support::Fail("resource-id not set");
  if (name.find_first_of("/:") != std::string_view::npos)
    return support::Fail("sub resource not supported");
  return std::make_shared<const AccessPointARN>(std::move(*arn), std::string(name));
}

}  // namespace objectstorage::s3
