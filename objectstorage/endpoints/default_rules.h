// The default endpoint catalogue as rules: the partitions with their regions and services,
// which regions each service lists, and the service and endpoint entries that carry content.
// Lists are blank-separated words. In texts, $service, $region, $dnsSuffix and $partition are
// filled in when the catalogue is expanded; {service}, {region} and {dnsSuffix} stay templates.
#pragma once

#include <string_view>

#include "objectstorage/endpoints/default_settings.h"

namespace objectstorage::endpoints::rules {

// One row per partition; this order is the order of DefaultPartitions() and of the view list.
// Rules may only name services listed in the row's services text, as the tests check.
struct PartitionRow {
  std::string_view id;
  std::string_view name;
  // Taken from settings; it fills $dnsSuffix when the catalogue is expanded and {dnsSuffix} later,
  // at resolution.
  std::string_view dnsSuffix;
  // Every region code of the partition must match. "eu-west-2" matches the first row's pattern;
  // "cn-north-1" does not, since its prefix is not among the alternatives, and "us-gov-west-1"
  // does not either, because \w+ stops at the hyphen after "gov".
  std::string_view regionRegex;
  // Blank-separated names of every service the partition holds; a service named here but in no
  // region rule for this partition lists all its regions.
  std::string_view services;
};

// The rule tables keep their rows as written, one rule a row, the texts broken by meaning.
// clang-format off
inline constexpr PartitionRow kPartitions[] = {
    {"aws", "AWS Standard", settings::kStandardDnsSuffix, R"(^(us|eu|ap|sa|ca|me)\-\w+\-\d+$)",
     "a4b access-analyzer acm acm-pca api.ecr api.mediatailor api.pricing api.sagemaker apigateway "
     "application-autoscaling appmesh appstream2 appsync athena autoscaling autoscaling-plans backup "
     "batch budgets ce chime cloud9 clouddirectory cloudformation cloudfront cloudhsm cloudhsmv2 "
     "cloudsearch cloudtrail codebuild codecommit codedeploy codepipeline codestar cognito-identity "
     "cognito-idp cognito-sync comprehend comprehendmedical config connect cur data.mediastore "
     "dataexchange datapipeline datasync dax devicefarm directconnect discovery dms docdb ds dynamodb "
     "ec2 ec2metadata ecs elasticache elasticbeanstalk elasticfilesystem elasticloadbalancing "
     "elasticmapreduce elastictranscoder email entitlement.marketplace es events firehose fms "
     "forecast forecastquery fsx gamelift glacier glue greengrass groundstation guardduty health iam "
     "importexport inspector iot iotanalytics iotevents ioteventsdata iotsecuredtunneling "
     "iotthingsgraph kafka kinesis kinesisanalytics kinesisvideo kms lakeformation lambda "
     "license-manager lightsail logs machinelearning managedblockchain marketplacecommerceanalytics "
     "mediaconnect mediaconvert medialive mediapackage mediastore metering.marketplace mgh "
     "mobileanalytics models.lex monitoring mq mturk-requester neptune oidc opsworks opsworks-cm "
     "organizations outposts pinpoint polly portal.sso projects.iot1click qldb ram rds redshift "
     "rekognition resource-groups robomaker route53 route53domains route53resolver runtime.lex "
     "runtime.sagemaker s3 s3-control savingsplans schemas sdb secretsmanager securityhub "
     "serverlessrepo servicecatalog servicediscovery session.qldb shield sms snowball sns sqs ssm "
     "states storagegateway streams.dynamodb sts support swf tagging transcribe transcribestreaming "
     "transfer translate waf waf-regional workdocs workmail workspaces xray"},
    {"aws-cn", "AWS China", settings::kChinaDnsSuffix, R"(^cn\-\w+\-\d+$)",
     "api.ecr apigateway application-autoscaling appsync athena autoscaling backup batch "
     "cloudformation cloudfront cloudtrail codebuild codedeploy cognito-identity config dax "
     "directconnect dms ds dynamodb ec2 ec2metadata ecs elasticache elasticbeanstalk "
     "elasticfilesystem elasticloadbalancing elasticmapreduce es events firehose gamelift glacier "
     "glue greengrass health iam iot kinesis kms lambda license-manager logs mediaconvert monitoring "
     "neptune polly rds redshift s3 s3-control secretsmanager serverlessrepo sms snowball sns sqs "
     "ssm states storagegateway streams.dynamodb sts support swf tagging transcribe workspaces xray"},
    {"aws-us-gov", "AWS GovCloud (US)", settings::kGovDnsSuffix, R"(^us\-gov\-\w+\-\d+$)",
     "access-analyzer acm acm-pca api.ecr api.sagemaker apigateway application-autoscaling "
     "appstream2 athena autoscaling autoscaling-plans batch clouddirectory cloudformation cloudhsm "
     "cloudhsmv2 cloudtrail codebuild codecommit codedeploy comprehend comprehendmedical config "
     "datasync directconnect dms ds dynamodb ec2 ec2metadata ecs elasticache elasticbeanstalk "
     "elasticfilesystem elasticloadbalancing elasticmapreduce es events firehose glacier glue "
     "greengrass guardduty health iam inspector iot kinesis kms lambda license-manager logs "
     "mediaconvert metering.marketplace monitoring neptune organizations polly ram rds redshift "
     "rekognition resource-groups route53 route53resolver runtime.sagemaker s3 s3-control "
     "secretsmanager serverlessrepo servicecatalog sms snowball sns sqs ssm states storagegateway "
     "streams.dynamodb sts support swf tagging transcribe translate waf-regional workspaces xray"},
    {"aws-iso", "AWS ISO (US)", settings::kIsoDnsSuffix, R"(^us\-iso\-\w+\-\d+$)",
     "api.ecr api.sagemaker apigateway application-autoscaling autoscaling cloudformation cloudtrail "
     "codedeploy config datapipeline directconnect dms ds dynamodb ec2 ec2metadata ecs elasticache "
     "elasticloadbalancing elasticmapreduce events glacier health iam kinesis kms lambda logs "
     "monitoring rds redshift route53 runtime.sagemaker s3 snowball sns sqs states streams.dynamodb "
     "sts support swf workspaces"},
    {"aws-iso-b", "AWS ISOB (US)", settings::kIsobDnsSuffix, R"(^us\-isob\-\w+\-\d+$)",
     "application-autoscaling autoscaling cloudformation cloudtrail config directconnect dms "
     "dynamodb ec2 ec2metadata elasticache elasticloadbalancing elasticmapreduce events glacier "
     "health iam kinesis kms logs monitoring rds redshift s3 snowball sns sqs ssm states "
     "streams.dynamodb sts support swf"},
};

// One row per region; the partition field ties it to a row of kPartitions by ID.
struct RegionRow {
  std::string_view partition;
  // Becomes the endpoint key under every service that lists the region, and must match the
  // partition's regionRegex.
  std::string_view code;
  // The text the Region view returns as its description.
  std::string_view description;
};

// Eighteen rows for the first partition, two each for aws-cn and aws-us-gov, one each for the two
// ISO partitions.
inline constexpr RegionRow kRegions[] = {
    {"aws", "ap-east-1", "Asia Pacific (Hong Kong)"},
    {"aws", "ap-northeast-1", "Asia Pacific (Tokyo)"},
    {"aws", "ap-northeast-2", "Asia Pacific (Seoul)"},
    {"aws", "ap-south-1", "Asia Pacific (Mumbai)"},
    {"aws", "ap-southeast-1", "Asia Pacific (Singapore)"},
    {"aws", "ap-southeast-2", "Asia Pacific (Sydney)"},
    {"aws", "ca-central-1", "Canada (Central)"},
    {"aws", "eu-central-1", "EU (Frankfurt)"},
    {"aws", "eu-north-1", "EU (Stockholm)"},
    {"aws", "eu-west-1", "EU (Ireland)"},
    {"aws", "eu-west-2", "EU (London)"},
    {"aws", "eu-west-3", "EU (Paris)"},
    {"aws", "me-south-1", "Middle East (Bahrain)"},
    {"aws", "sa-east-1", "South America (Sao Paulo)"},
    {"aws", "us-east-1", "US East (N. Virginia)"},
    {"aws", "us-east-2", "US East (Ohio)"},
    {"aws", "us-west-1", "US West (N. California)"},
    {"aws", "us-west-2", "US West (Oregon)"},
    {"aws-cn", "cn-north-1", "China (Beijing)"},
    {"aws-cn", "cn-northwest-1", "China (Ningxia)"},
    {"aws-us-gov", "us-gov-east-1", "AWS GovCloud (US-East)"},
    {"aws-us-gov", "us-gov-west-1", "AWS GovCloud (US)"},
    {"aws-iso", "us-iso-east-1", "US ISO East"},
    {"aws-iso-b", "us-isob-east-1", "US ISOB East (Ohio)"},
};

// Which regions a service lists; a service that no rule names lists every region of its
// partition. A service appears in at most one rule per partition.
enum class Keys { kOnly, kAllBut, kNone, kFirst };

// Narrows the regions listed by each service named in `services`, within each partition named in
// `partitions`; both texts are blank-separated.
struct RegionRule {
  std::string_view partitions;
  std::string_view services;
  // kOnly keeps just `regions`, kAllBut keeps every region of the partition except them, kNone
  // keeps none, and kFirst keeps the first `count` of the launch order.
  Keys keys;
  std::string_view regions = {};  // kOnly, kAllBut
  int count = 0;                  // kFirst: the first `count` of settings::kRegionLaunchOrder
};

// Every partition ID in table order, for rows that hold in all partitions.
inline constexpr std::string_view kAllPartitions = "aws aws-cn aws-us-gov aws-iso aws-iso-b";

// kinesisanalytics in the first partition is kAllBut us-west-1, so it lists 17 of its 18 regions.
// budgets is kNone and so holds only the "aws-global" entry that kEntryRules adds. appsync in
// aws-cn is kOnly cn-north-1, which is the one key a strict lookup there reports.
inline constexpr RegionRule kRegionRules[] = {
    {"aws",
     "budgets ce chime cloudfront ec2metadata iam importexport organizations route53 savingsplans "
     "support waf",
     Keys::kNone},
    {"aws",
     "a4b cur entitlement.marketplace health managedblockchain marketplacecommerceanalytics "
     "mobileanalytics mturk-requester route53domains shield",
     Keys::kOnly, "us-east-1"},
    {"aws", "devicefarm", Keys::kOnly, "us-west-2"},
    {"aws", "api.pricing", Keys::kOnly, "ap-south-1 us-east-1"},
    {"aws", "discovery mgh", Keys::kOnly, "eu-central-1 us-west-2"},
    {"aws", "groundstation", Keys::kOnly, "eu-north-1 me-south-1 us-east-2 us-west-2"},
    {"aws", "machinelearning", Keys::kOnly, "eu-west-1 us-east-1"},
    {"aws", "models.lex runtime.lex", Keys::kOnly, "ap-southeast-2 eu-west-1 us-east-1 us-west-2"},
    {"aws", "workmail", Keys::kOnly, "eu-west-1 us-east-1 us-west-2"},
    {"aws", "appmesh streams.dynamodb", Keys::kAllBut, "ap-east-1"},
    {"aws", "codepipeline fms s3-control transfer waf-regional", Keys::kAllBut, "ap-east-1 me-south-1"},
    {"aws", "ds", Keys::kAllBut, "me-south-1"},
    {"aws", "kinesisanalytics", Keys::kAllBut, "us-west-1"},
    {"aws", "kinesisvideo", Keys::kAllBut, "eu-north-1 me-south-1 us-west-1"},
    {"aws", "mediaconnect", Keys::kAllBut, "ca-central-1 me-south-1"},
    {"aws", "mediaconvert opsworks snowball", Keys::kAllBut, "ap-east-1 eu-north-1 me-south-1"},
    {"aws", "outposts", Keys::kAllBut, "ap-south-1 sa-east-1"},
    {"aws", "route53resolver translate", Keys::kAllBut, "me-south-1 sa-east-1"},
    {"aws", "transcribe", Keys::kAllBut, "eu-north-1"},
    {"aws", "datapipeline schemas", Keys::kFirst, {}, 5},
    {"aws", "email forecastquery iotanalytics iotthingsgraph pinpoint transcribestreaming workdocs",
     Keys::kFirst, {}, 6},
    {"aws", "api.mediatailor comprehendmedical connect forecast projects.iot1click robomaker",
     Keys::kFirst, {}, 7},
    {"aws", "appstream2 data.mediastore elastictranscoder mediastore sdb", Keys::kFirst, {}, 8},
    {"aws", "clouddirectory oidc opsworks-cm portal.sso qldb session.qldb", Keys::kFirst, {}, 9},
    {"aws", "cloudhsm cloudsearch iotevents ioteventsdata", Keys::kFirst, {}, 10},
    {"aws", "appsync cognito-sync dataexchange fsx greengrass workspaces", Keys::kFirst, {}, 11},
    {"aws", "codestar cognito-identity cognito-idp comprehend inspector rekognition", Keys::kFirst, {}, 12},
    {"aws", "autoscaling-plans cloud9 dax docdb lakeformation lightsail mediapackage", Keys::kFirst, {}, 13},
    {"aws", "gamelift medialive neptune", Keys::kFirst, {}, 14},

    {"aws-cn", "appsync cognito-identity gamelift greengrass snowball", Keys::kOnly, "cn-north-1"},
    {"aws-cn", "athena dax glue mediaconvert neptune polly workspaces", Keys::kOnly, "cn-northwest-1"},
    {"aws-cn", "cloudfront ec2metadata iam support", Keys::kNone},

    {"aws-us-gov",
     "api.sagemaker appstream2 clouddirectory cloudhsm comprehend comprehendmedical greengrass "
     "guardduty health iot mediaconvert polly rekognition runtime.sagemaker servicecatalog "
     "storagegateway translate waf-regional workspaces",
     Keys::kOnly, "us-gov-west-1"},
    {"aws-us-gov", "ec2metadata iam organizations route53 support", Keys::kNone},

    {"aws-iso", "ec2metadata iam route53 support", Keys::kNone},
    {"aws-iso-b", "ec2metadata iam support", Keys::kNone},
};

// The content of an endpoint record; empty fields are absent. Lists are blank-separated.
struct EndpointShape {
  // Hostname; $ placeholders are filled at expansion and braces are left for resolution. When
  // empty, the service or partition default applies, "{service}.{region}.{dnsSuffix}" at partition
  // level.
  std::string_view host = {};
  // Blank-separated schemes, such as "http https"; the ec2metadata and "local" entries use "http"
  // alone.
  std::string_view protocols = {};
  // Region to sign for; "$region" in a per-region rule becomes each region in turn. When empty,
  // the resolver picks the signing region: the tests expect ec2metadata to sign for its key
  // "aws-global".
  std::string_view credentialRegion = {};
  // Signing name when it differs from the service ID, such as "dynamodb" for streams.dynamodb.
  std::string_view credentialService = {};
  // The tests expect "s3 s3v4" to sign with "s3", "s3v4" alone with "s3v4", and no list anywhere
  // with "v4".
  std::string_view signatureVersions = {};
  // Kept as written, so a brace template such as "{region}.queue.{dnsSuffix}" is filled only at
  // resolution.
  std::string_view sslCommonName = {};
  // Used in place of host when dual stack is requested.
  std::string_view dualStackHost = {};
};

// kUnset leaves the partition's setting. kFalse sends every request to the partition endpoint
// whatever the region, as the tests show for iam at us-west-2.
enum class Regionalized { kUnset, kFalse, kTrue };

// Service entries that depart from their partition's defaults.
struct ServiceRule {
  std::string_view partitions;
  // Blank-separated service IDs, each getting the same settings in each listed partition.
  std::string_view services;
  // Key of the entry used by a non-regionalized service, or by a request with no region.
  // "$partition" is filled per partition, so iam's "$partition-global" becomes "aws-cn-global" in
  // aws-cn, and that key must match one that kEntryRules creates.
  std::string_view partitionEndpoint = {};
  Regionalized regionalized = Regionalized::kUnset;
  // Service defaults laid over the partition defaults; where both set a field, the service's value
  // wins.
  EndpointShape defaults = {};
};

// Written wholly in braces, so expansion leaves it unchanged and resolution fills it: s3 at
// eu-west-2 gives "s3.dualstack.eu-west-2." followed by the suffix.
inline constexpr std::string_view kDualStackHost = "{service}.dualstack.{region}.{dnsSuffix}";

// A service gets several rows when its partitions differ, as application-autoscaling does. Its
// aws-us-gov host "autoscaling.{region}.$dnsSuffix" mixes both kinds of placeholder: the suffix is
// fixed at expansion and the region at resolution, giving "autoscaling.us-gov-east-1." plus the
// suffix, while the signing name stays "application-autoscaling".
inline constexpr ServiceRule kServiceRules[] = {
    {"aws aws-us-gov", "acm-pca", {}, Regionalized::kUnset, {.protocols = "https"}},
    {"aws", "api.pricing", {}, Regionalized::kUnset, {.credentialService = "pricing"}},
    {"aws aws-cn aws-iso aws-iso-b", "application-autoscaling", {}, Regionalized::kUnset, {.protocols = "http https"}},
    {"aws-us-gov", "application-autoscaling",
     {}, Regionalized::kUnset, {.host = "autoscaling.{region}.$dnsSuffix", .protocols = "http https",
                  .credentialService = "application-autoscaling"}},
    {"aws aws-us-gov", "appstream2", {}, Regionalized::kUnset, {.protocols = "https", .credentialService = "appstream"}},
    {"aws aws-cn aws-iso-b", "autoscaling", {}, Regionalized::kUnset, {.protocols = "http https"}},
    {"aws aws-us-gov", "autoscaling-plans", {}, Regionalized::kUnset, {.protocols = "http https"}},
    {"aws", "budgets ce importexport savingsplans waf", "aws-global", Regionalized::kFalse},
    {"aws", "chime", "aws-global", Regionalized::kFalse,
     {.protocols = "https", .sslCommonName = settings::kChimeHost}},
    {"aws aws-cn", "cloudfront", "$partition-global", Regionalized::kFalse},
    {"aws aws-us-gov", "cloudhsmv2", {}, Regionalized::kUnset, {.credentialService = "cloudhsm"}},
    {"aws aws-us-gov", "comprehend", {}, Regionalized::kUnset, {.protocols = "https"}},
    {"aws aws-cn aws-iso-b", "dynamodb ec2 sns", {}, Regionalized::kUnset, {.protocols = "http https"}},
    {kAllPartitions, "ec2metadata", "aws-global", Regionalized::kFalse},
    {"aws aws-cn", "elasticloadbalancing", {}, Regionalized::kUnset, {.protocols = "https"}},
    {"aws", "elasticmapreduce",
     {}, Regionalized::kUnset, {.protocols = "https", .sslCommonName = "{region}.{service}.{dnsSuffix}"}},
    {"aws-cn", "elasticmapreduce", {}, Regionalized::kUnset, {.protocols = "https"}},
    {"aws", "entitlement.marketplace", {}, Regionalized::kUnset, {.credentialService = "aws-marketplace"}},
    {"aws aws-us-gov", "metering.marketplace", {}, Regionalized::kUnset, {.credentialService = "aws-marketplace"}},
    {"aws", "fms route53resolver workmail", {}, Regionalized::kUnset, {.protocols = "https"}},
    {"aws aws-cn", "glacier monitoring", {}, Regionalized::kUnset, {.protocols = "http https"}},
    {"aws aws-cn aws-us-gov", "greengrass", {}, Regionalized::kTrue, {.protocols = "https"}},
    {"aws aws-us-gov", "guardduty", {}, Regionalized::kTrue, {.protocols = "https"}},
    {kAllPartitions, "iam", "$partition-global", Regionalized::kFalse},
    {"aws aws-cn aws-us-gov", "iot", {}, Regionalized::kUnset, {.credentialService = "execute-api"}},
    {"aws", "iotthingsgraph", {}, Regionalized::kUnset, {.credentialService = "iotthingsgraph"}},
    {"aws", "models.lex runtime.lex", {}, Regionalized::kUnset, {.credentialService = "lex"}},
    {"aws", "mturk-requester", {}, Regionalized::kFalse},
    {"aws aws-us-gov", "organizations", "$partition-global", Regionalized::kFalse},
    {"aws", "pinpoint", {}, Regionalized::kUnset, {.credentialService = "mobiletargeting"}},
    {"aws aws-us-gov aws-iso", "route53", "$partition-global", Regionalized::kFalse},
    {"aws", "s3", "aws-global", Regionalized::kTrue,
     {.protocols = "http https", .signatureVersions = "s3v4", .dualStackHost = kDualStackHost}},
    {"aws-cn aws-iso-b", "s3", {}, Regionalized::kUnset, {.protocols = "http https", .signatureVersions = "s3v4"}},
    {"aws-us-gov", "s3", {}, Regionalized::kUnset, {.signatureVersions = "s3 s3v4"}},
    {"aws-iso", "s3", {}, Regionalized::kUnset, {.signatureVersions = "s3v4"}},
    {"aws", "s3-control",
     {}, Regionalized::kUnset, {.protocols = "https", .signatureVersions = "s3v4", .dualStackHost = kDualStackHost}},
    {"aws-cn aws-us-gov", "s3-control", {}, Regionalized::kUnset, {.protocols = "https", .signatureVersions = "s3v4"}},
    {"aws", "sdb", {}, Regionalized::kUnset, {.protocols = "http https", .signatureVersions = "v2"}},
    {"aws aws-cn aws-us-gov", "serverlessrepo transcribe", {}, Regionalized::kUnset, {.protocols = "https"}},
    {"aws", "shield", {}, Regionalized::kFalse, {.protocols = "https", .sslCommonName = "$service.us-east-1.$dnsSuffix"}},
    {"aws aws-cn aws-iso-b", "sqs",
     {}, Regionalized::kUnset, {.protocols = "http https", .sslCommonName = "{region}.queue.{dnsSuffix}"}},
    {"aws aws-cn aws-iso aws-iso-b", "streams.dynamodb",
     {}, Regionalized::kUnset, {.protocols = "http https", .credentialService = "dynamodb"}},
    {"aws-us-gov", "streams.dynamodb", {}, Regionalized::kUnset, {.credentialService = "dynamodb"}},
    {"aws", "sts", "aws-global"},
    {kAllPartitions, "support", "$partition-global"},
    {"aws aws-us-gov", "translate", {}, Regionalized::kUnset, {.protocols = "https"}},
};

// Endpoint entries with content. With regions, one entry per region ("*": every region the
// service lists) under `key` with $region filled in; without, one entry under `key`, whose
// $region is its credential region.
struct EntryRule {
  std::string_view partitions;
  std::string_view services;
  // "$region" here is replaced by each region, so "$region-fips" over kUs4 yields four keys,
  // "us-east-1-fips" through "us-west-2-fips". Keys such as "fips" or "ProdFips" have none, and
  // their rows name a single region.
  std::string_view key;
  // Blank-separated regions, "*" for every region the service lists, or empty for one entry. With
  // "*", s3-control in the first partition follows its kAllBut rule and gets 16 entries.
  std::string_view regions;
  // Content given to each created entry, with $service, $region, $dnsSuffix and $partition filled
  // in.
  EndpointShape entry;
};

// The four US regions, shared by FIPS rows of the first partition.
inline constexpr std::string_view kUs4 = "us-east-1 us-east-2 us-west-1 us-west-2";
// kUs4 with ca-central-1 added, five regions.
inline constexpr std::string_view kCaUs4 = "ca-central-1 us-east-1 us-east-2 us-west-1 us-west-2";
// Both GovCloud regions, for FIPS rows of aws-us-gov.
inline constexpr std::string_view kGov2 = "us-gov-east-1 us-gov-west-1";
// For kms at "ProdFips" in aws-us-gov this gives "kms-fips.us-gov-west-1." followed by that
// partition's suffix.
inline constexpr std::string_view kFipsHost = "$service-fips.$region.$dnsSuffix";
// In a global entry $region is the credential region, so iam's aws-cn-global entry becomes
// "iam.cn-north-1." plus the China suffix.
inline constexpr std::string_view kRegionalHost = "$service.$region.$dnsSuffix";
// Carries no region, so sts under "aws-global" becomes "sts." plus the standard suffix alone.
inline constexpr std::string_view kGlobalHost = "$service.$dnsSuffix";

// Rows fall into global, FIPS, regional and other entries. A regional row that sets only protocols
// or sslCommonName, as serverlessrepo's "*" row does, leaves the hostname to the defaults. The s3
// row listing eight regions gives those keys "s3 s3v4"; every other s3 region there stays an empty
// record and takes the service's "s3v4".
inline constexpr EntryRule kEntryRules[] = {
    // Global entries.
    {"aws", "budgets iam route53 savingsplans waf sts", "aws-global", {},
     {.host = kGlobalHost, .credentialRegion = "us-east-1"}},
    {"aws", "cloudfront", "aws-global", {},
     {.host = kGlobalHost, .protocols = "http https", .credentialRegion = "us-east-1"}},
    {"aws", "importexport", "aws-global", {},
     {.host = kGlobalHost, .credentialRegion = "us-east-1", .credentialService = "IngestionService",
      .signatureVersions = "v2 v4"}},
    {"aws", "s3", "aws-global", {},
     {.host = kGlobalHost, .credentialRegion = "us-east-1", .signatureVersions = "s3 s3v4"}},
    {"aws", "ce organizations support", "aws-global", {},
     {.host = kRegionalHost, .credentialRegion = "us-east-1"}},
    {"aws", "chime", "aws-global", {},
     {.host = settings::kChimeHost, .protocols = "https", .credentialRegion = "us-east-1"}},
    {kAllPartitions, "ec2metadata", "aws-global", {},
     {.host = settings::kInstanceMetadataHost, .protocols = "http"}},
    {"aws-cn", "cloudfront", "aws-cn-global", {},
     {.host = kRegionalHost, .protocols = "http https", .credentialRegion = "cn-northwest-1"}},
    {"aws-cn", "iam support", "aws-cn-global", {}, {.host = kRegionalHost, .credentialRegion = "cn-north-1"}},
    {"aws-us-gov", "iam route53", "aws-us-gov-global", {},
     {.host = "$service.us-gov.$dnsSuffix", .credentialRegion = "us-gov-west-1"}},
    {"aws-us-gov", "organizations support", "aws-us-gov-global", {},
     {.host = kRegionalHost, .credentialRegion = "us-gov-west-1"}},
    {"aws-iso", "iam support", "aws-iso-global", {},
     {.host = kRegionalHost, .credentialRegion = "us-iso-east-1"}},
    {"aws-iso", "route53", "aws-iso-global", {}, {.host = kGlobalHost, .credentialRegion = "us-iso-east-1"}},
    {"aws-iso-b", "iam support", "aws-iso-b-global", {},
     {.host = kRegionalHost, .credentialRegion = "us-isob-east-1"}},

    // FIPS entries.
    {"aws", "acm dynamodb", "$region-fips", kCaUs4, {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws", "codebuild codedeploy guardduty secretsmanager servicecatalog sts", "$region-fips", kUs4,
     {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws", "translate", "$region-fips", "us-east-1 us-east-2 us-west-2",
     {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws", "s3-control", "$region-fips", kUs4,
     {.host = kFipsHost, .credentialRegion = "$region", .signatureVersions = "s3v4"}},
    {"aws", "api.sagemaker", "$region-fips", kUs4,
     {.host = "api-fips.sagemaker.$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws", "runtime.sagemaker", "$region-fips", kUs4,
     {.host = "runtime-fips.sagemaker.$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws", "streams.dynamodb", "$region-fips", kCaUs4,
     {.host = "dynamodb-fips.$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws", "acm-pca", "fips-$region", kCaUs4, {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws", "datasync mq resource-groups sqs", "fips-$region", kUs4,
     {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws", "pinpoint", "fips-$region", "us-east-1 us-west-2", {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws", "appstream2", "fips", "us-west-2", {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws", "codecommit", "fips", "ca-central-1", {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws", "elasticache es", "fips", "us-west-1", {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws-us-gov", "codedeploy secretsmanager", "$region-fips", kGov2,
     {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws-us-gov", "servicecatalog translate", "$region-fips", "us-gov-west-1",
     {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws-us-gov", "s3-control", "$region-fips", kGov2,
     {.host = kFipsHost, .credentialRegion = "$region", .signatureVersions = "s3v4"}},
    {"aws-us-gov", "dynamodb", "$region-fips", kGov2, {.host = kRegionalHost, .credentialRegion = "$region"}},
    {"aws-us-gov", "streams.dynamodb", "$region-fips", kGov2,
     {.host = "dynamodb.$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws-us-gov", "datasync", "fips-$region", "us-gov-west-1", {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws-us-gov", "resource-groups", "fips-$region", kGov2,
     {.host = kRegionalHost, .credentialRegion = "$region"}},
    {"aws-us-gov", "s3", "fips-$region", "us-gov-west-1",
     {.host = "$service-fips-$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws-us-gov", "appstream2 elasticache es", "fips", "us-gov-west-1",
     {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws-us-gov", "kms", "ProdFips", "us-gov-west-1", {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws-iso", "kms", "ProdFips", "us-iso-east-1", {.host = kFipsHost, .credentialRegion = "$region"}},
    {"aws-iso-b", "kms", "ProdFips", "us-isob-east-1", {.host = kFipsHost, .credentialRegion = "$region"}},

    // Regional entries with content.
    {"aws aws-cn aws-us-gov aws-iso", "api.ecr", "$region", "*",
     {.host = kRegionalHost, .credentialRegion = "$region"}},
    {"aws", "oidc portal.sso", "$region", "*", {.host = kRegionalHost, .credentialRegion = "$region"}},
    {"aws", "pinpoint", "$region", "us-east-1 us-west-2", {.host = kRegionalHost, .credentialRegion = "$region"}},
    {"aws aws-cn aws-us-gov", "s3-control", "$region", "*",
     {.host = kRegionalHost, .credentialRegion = "$region", .signatureVersions = "s3v4"}},
    {"aws", "docdb", "$region", "*", {.host = "rds.$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws aws-cn aws-us-gov", "neptune", "$region", "*",
     {.host = "rds.$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws", "ioteventsdata", "$region", "*",
     {.host = "data.iotevents.$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws-cn", "transcribe", "$region", "*",
     {.host = "cn.transcribe.$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws-cn", "mediaconvert", "$region", "cn-northwest-1",
     {.host = "subscribe.mediaconvert.$region.$dnsSuffix", .credentialRegion = "$region"}},
    {"aws", "s3", "$region",
     "ap-northeast-1 ap-southeast-1 ap-southeast-2 eu-west-1 sa-east-1 us-east-1 us-west-1 us-west-2",
     {.host = kRegionalHost, .signatureVersions = "s3 s3v4"}},
    {"aws-us-gov", "s3", "$region", "*", {.host = kRegionalHost, .protocols = "http https"}},
    {"aws", "sdb", "$region", "us-east-1", {.host = kGlobalHost}},
    {"aws aws-cn aws-us-gov", "serverlessrepo", "$region", "*", {.protocols = "https"}},
    {"aws", "elasticmapreduce", "$region", "eu-central-1 us-east-1",
     {.sslCommonName = "{service}.{region}.{dnsSuffix}"}},
    {"aws", "rds", "$region", "us-east-1", {.sslCommonName = "{service}.{dnsSuffix}"}},
    {"aws", "sqs", "$region", "us-east-1", {.sslCommonName = "queue.{dnsSuffix}"}},
    {"aws-us-gov", "autoscaling elasticloadbalancing glacier sns", "$region", "us-gov-west-1",
     {.protocols = "http https"}},
    {"aws-us-gov", "elasticmapreduce", "$region", "us-gov-west-1", {.protocols = "https"}},
    {"aws-us-gov", "sqs", "$region", "us-gov-west-1",
     {.protocols = "http https", .sslCommonName = "{region}.queue.{dnsSuffix}"}},
    {"aws-iso", "autoscaling dynamodb elasticloadbalancing glacier sns sqs streams.dynamodb", "$region",
     "us-iso-east-1", {.protocols = "http https"}},
    {"aws-iso", "elasticmapreduce", "$region", "us-iso-east-1", {.protocols = "https"}},
    {"aws-iso", "s3", "$region", "us-iso-east-1", {.protocols = "http https", .signatureVersions = "s3v4"}},
    {"aws-iso-b", "elasticloadbalancing", "$region", "us-isob-east-1", {.protocols = "https"}},

    // Other special entries.
    {"aws", "s3", "s3-external-1", {},
     {.host = "$service-external-1.$dnsSuffix", .credentialRegion = "us-east-1",
      .signatureVersions = "s3 s3v4"}},
    {"aws", "mturk-requester", "sandbox", {}, {.host = "$service-sandbox.us-east-1.$dnsSuffix"}},
    {"aws", "dynamodb streams.dynamodb", "local", {},
     {.host = settings::kLocalHost, .protocols = "http", .credentialRegion = "us-east-1"}},
};
// clang-format on

}  // namespace objectstorage::endpoints::rules
