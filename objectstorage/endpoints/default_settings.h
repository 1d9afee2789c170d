// The values of the default endpoint catalogue that are this program's own choice: DNS
// suffixes, the fixed hosts, and the order that picks a service's regions from a count.
#pragma once

#include <array>
#include <string_view>

namespace objectstorage::endpoints::settings {

// DNS suffixes by partition; the standard and the government partitions share one.
inline constexpr std::string_view kStandardDnsSuffix = "cloud.example.com";
inline constexpr std::string_view kChinaDnsSuffix = "cloud.example.com.cn";
inline constexpr std::string_view kGovDnsSuffix = kStandardDnsSuffix;
inline constexpr std::string_view kIsoDnsSuffix = "iso.cloud.example";
inline constexpr std::string_view kIsobDnsSuffix = "isob.cloud.example";

// The chime host and certificate name, under another domain of the same vendor.
inline constexpr std::string_view kChimeHost = "service.chime.example.net";
// The link-local instance-metadata address with its path.
inline constexpr std::string_view kInstanceMetadataHost = "169.254.169.254/latest";
// The local database stand-in.
inline constexpr std::string_view kLocalHost = "localhost:8000";

// A standard-partition service given only a number of regions lists the first that many of
// these (every region, in the order in which services usually reach them).
inline constexpr std::array<std::string_view, 18> kRegionLaunchOrder = {
    "us-east-1",    "us-west-2",    "eu-west-1",      "ap-northeast-1", "ap-southeast-2",
    "eu-central-1", "us-east-2",    "ap-southeast-1", "ap-northeast-2", "ap-south-1",
    "eu-west-2",    "ca-central-1", "us-west-1",      "eu-west-3",      "sa-east-1",
    "eu-north-1",   "ap-east-1",    "me-south-1"};

}  // namespace objectstorage::endpoints::settings
