/*
 * Holds the older platform library's constant endpoint tables. One table gives three endpoint
 * kinds, each a list of region names paired with the host or URL for that region. The other gives
 * eight services, each with its list of region names. All the data sits in constexpr arrays in an
 * unnamed namespace and is handed out as spans, so callers read it without copying and nothing
 * changes it at run time.
 */
#include "backend/legacy/platform_endpoints.h"

namespace backend::legacy {

namespace {

// The cf kind: six regions, each paired with an https URL.
constexpr RegionEndpoint kCf[] = {
    {"us-south", "https://api.us-south.cf.cloud.korvo.example"},
    {"us-east", "https://api.us-east.cf.cloud.korvo.example"},
    {"eu-gb", "https://api.eu-gb.cf.cloud.korvo.example"},
    {"au-syd", "https://api.au-syd.cf.cloud.korvo.example"},
    {"eu-de", "https://api.eu-de.cf.cloud.korvo.example"},
    {"jp-tok", "https://api.jp-tok.cf.cloud.korvo.example"},
};
// The cr kind gives bare host names with no scheme, and regions may share a host: us-south and
// us-east map to the same one.
constexpr RegionEndpoint kCr[] = {
    {"us-south", "us.registry.korvo.example"}, {"us-east", "us.registry.korvo.example"},
    {"eu-de", "de.registry.korvo.example"},    {"au-syd", "au.registry.korvo.example"},
    {"eu-gb", "uk.registry.korvo.example"},    {"jp-tok", "jp.registry.korvo.example"},
    {"jp-osa", "jp2.registry.korvo.example"},
};
// The uaa kind lists five regions, one fewer than cf; jp-tok has no entry.
constexpr RegionEndpoint kUaa[] = {
    {"us-south", "https://uaa.us-south.cf.cloud.korvo.example"},
    {"us-east", "https://uaa.us-east.cf.cloud.korvo.example"},
    {"eu-gb", "https://uaa.eu-gb.cf.cloud.korvo.example"},
    {"au-syd", "https://uaa.au-syd.cf.cloud.korvo.example"},
    {"eu-de", "https://uaa.eu-de.cf.cloud.korvo.example"},
};
// Each kind's array converts to a span, so adding a row needs no count to be changed elsewhere.
constexpr EndpointKind kKinds[] = {{"cf", kCf}, {"cr", kCr}, {"uaa", kUaa}};

// The service region lists run from two to nine names; kPrivate below pairs each list with its
// service key.
constexpr std::string_view kIam[] = {"us-south", "us-east"};
constexpr std::string_view kCis[] = {"us-south", "us-east"};
constexpr std::string_view kKs[] = {"us-south", "us-east", "eu-gb", "eu-de", "jp-tok", "au-syd"};
constexpr std::string_view kCos[] = {"us-south", "us-east", "eu-gb",  "eu-de", "jp-tok",
                                     "au-syd",   "jp-osa",  "ca-tor", "br-sao"};
constexpr std::string_view kContainers[] = {"us-south", "us-east", "eu-gb",  "eu-de",
                                            "jp-tok",   "au-syd",  "jp-osa", "ca-tor"};
constexpr std::string_view kResourceController[] = {"us-south", "us-east"};
constexpr std::string_view kCertManager[] = {"us-south", "us-east", "eu-gb",
                                             "eu-de",    "jp-tok",  "au-syd"};
constexpr std::string_view kIsNetworks[] = {"us-south", "us-east", "eu-gb", "eu-de",
                                            "jp-tok",   "au-syd",  "jp-osa"};
// The first string is the key the table is read by; each entry points at one of the lists above.
constexpr PrivateRegions kPrivate[] = {
    {"iam", kIam},
    {"dns", kCis},
    {"kubernetes", kKs},
    {"object-storage", kCos},
    {"containers", kContainers},
    {"resource-controller", kResourceController},
    {"certificates", kCertManager},
    {"vpc", kIsNetworks},
};

}  // namespace

// The spans view arrays with static storage, so they stay valid for the life of the program.
std::span<const EndpointKind> RegionToEndpoint() { return kKinds; }
std::span<const PrivateRegions> PrivateRegionTable() { return kPrivate; }

}  // namespace backend::legacy
