/*
 * Checks that the v1 model records read and write JSON in exactly the writer's form. A fixture
 * table holds each record's full encoding, and its @Name references are expanded from other
 * entries by ExpandFixture. A round-trip test decodes and re-encodes every fixture and expects the
 * same text back. Further tests pin the encodings of unset records, time formatting, how decoding
 * treats key case, wrong types, out-of-range numbers and null, exact big integers in free-form
 * values, and agreement between straight decoding and decoding through a parsed tree on fixtures
 * and a corpus of service answers.
 */
#include "vantrel/models_v1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "vantrel/record_test_support.h"

namespace vantrel {
namespace {

using support::json::Decode;
using support::json::Encode;
using testing_fixtures::Case;
using testing_fixtures::ExpandFixture;
using testing_fixtures::Reencode;

// The quoted encoding of a default support::Time, as it is written for unset time members; the
// tests splice it into expected text.
constexpr const char* kZeroTime = "\"0001-01-01T00:00:00Z\"";

// Every record filled, members in table order, in the writer's exact form. Free-form values
// carry an integer beyond 2^53, which must come back exact.
const testing_fixtures::FixtureMap kFixtures = {
    {"Any", R"({"a":[1,-2,9007199254740993,1.5,"t",true,null],"b":{}})"},
    {"Time", R"("2024-01-02T03:04:05.123456789+05:30")"},
    {"UtcTime", R"("2023-12-31T23:59:59Z")"},
    {"TemplateRepoRequest",
     R"({"repo_url":"https://g/r","url":"https://g/s","release":"v1","branch":"main","repo_sha_value":"abc"})"},
    // Its first two fields are optional: set but empty they are still written.
    {"TemplateRepoUpdateRequest",
     R"({"repo_url":"","url":"","release":"v1","branch":"main","repo_sha_value":"abc"})"},
    {"TemplateRepoResponse",
     R"({"repo_url":"https://g/r","url":"https://g/s","release":"v1","branch":"main","repo_sha_value":"abc",)"
     R"("full_url":"https://g/r/tree/main","has_uploadedgitrepotar":true})"},
    {"WorkspaceVariableRequest",
     R"({"name":"n","secure":true,"value":"","type":"string","use_default":true,"description":"d"})"},
    {"WorkspaceVariableResponse",
     R"({"name":"n","secure":true,"value":"v","type":"string","description":"d"})"},
    {"VariableMetadataValue",
     R"({"var_name":"n","var_type":"t","source":"s","default_value":"d","override_value":"o","var_aliases":["a"],)"
     R"("var_ref":"r","options":["x","y"],"matches":"m","secure":true,"hidden":true,"immutable":true,)"
     R"("min_value":"1","max_value":"9","min_value_len":"1","max_value_len":"9","description":"d",)"
     R"("sort_order":-3,"group_by":"g","force_new":true})"},
    {"EnvVariableResponse", R"({"name":"n","value":"v","secure":true,"hidden":true})"},
    {"TemplateSourceDataRequest",
     R"({"folder":"f","uninstall_script_name":"u","type":"terraform_v1.5","values":"v",)"
     R"("variablestore":[@WorkspaceVariableRequest],"variable_metadata_store":[@VariableMetadataValue],)"
     R"("env_values":[@Any],"values_metadata":[@Any],"init_state_file":"s"})"},
    {"TemplateSourceDataResponse",
     R"({"id":"i","folder":"f","uninstall_script_name":"u","type":"terraform","values_url":"v","values":"x",)"
     R"("values_metadata":[@Any],"variablestore":[@WorkspaceVariableResponse],"env_values":[@EnvVariableResponse],)"
     R"("has_githubtoken":true})"},
    // A resource that is null stays null; one that is empty stays [].
    {"TemplateRunTimeDataResponse",
     R"({"id":"i","engine_name":"terraform","engine_version":"1.5","engine_cmd":"","state_store_url":"s",)"
     R"("resources":[[@Any],null,[]],"log_store_url":"l","output_values":{"a":"1","b":""}})"},
    {"WorkspaceStatusRequest",
     R"({"frozen":true,"frozen_by":"u","frozen_at":@Time,"locked":true,"locked_by":"","locked_time":@UtcTime})"},
    {"WorkspaceStatusUpdateRequest",
     R"({"frozen":true,"frozen_by":"u","frozen_at":@Time,"locked":true,"locked_by":"u","locked_time":@UtcTime})"},
    {"WorkspaceStatusResponse",
     R"({"frozen":true,"frozen_by":"u","frozen_at":@Time,"locked":true,"locked_by":"u","locked_time":@UtcTime})"},
    {"WorkspaceStatusMessage", R"({"status_code":"400","status_msg":"m"})"},
    {"CatalogRef",
     R"({"item_id":"1","kind_id":"2","offering_kind":"3","offering_id":"4","catalog_id":"5","item_name":"6",)"
     R"("item_url":"7","item_readme_url":"8","launch_url":"9","item_icon_url":"10","dry_run":true,)"
     R"("offering_version":"11","offering_version_id":"12","previous_offering_version":"13"})"},
    {"TargetVCenter",
     R"({"vcenter_id":"1","vcenter_name":"2","location":"3","vcenter_ip":"4","vcenter_host":"5",)"
     R"("vcenter_user":"6","vcenter_password":"7","datastore":"8"})"},
    {"TargetVCenterResponse",
     R"({"vcenter_id":"1","vcenter_name":"2","vcenter_user":"6","location":"3","vcenter_ip":"4","datastore":"8"})"},
    {"SharedData",
     R"({"cluster_id":"c","cluster_name":"n","namespace":"ns","region":"r","resource_group_id":"g",)"
     R"("entitlement_keys":[@Any],"cluster_type":"t","worker_count":2147483647,"worker_machine_type":"m",)"
     R"("cluster_created_on":"d","target_vcenter":@TargetVCenter})"},
    {"SharedDataResponse",
     R"({"cluster_id":"","cluster_name":"n","namespace":"","region":"r","resource_group_id":"g",)"
     R"("entitlement_keys":[@Any],"target_vcenter":@TargetVCenterResponse})"},
    {"WorkspaceCreateRequest",
     R"({"name":"n","type":["terraform_v1.5"],"description":"","tags":["t"],"resource_group":"g","location":"us-south",)"
     R"("template_repo":@TemplateRepoRequest,"template_data":[@TemplateSourceDataRequest],"shared_data":@SharedData,)"
     R"("template_ref":"r","catalog_ref":@CatalogRef,"workspace_status":@WorkspaceStatusRequest,)"
     R"("applied_shareddata_ids":["s"]})"},
    {"WorkspaceUpdateRequest",
     R"({"name":"n","description":"d","type":["terraform_v1.5"],"tags":["t"],"template_repo":@TemplateRepoUpdateRequest,)"
     R"("template_data":[@TemplateSourceDataRequest],"catalog_ref":@CatalogRef,"shared_data":@SharedData,)"
     R"("workspace_status":@WorkspaceStatusUpdateRequest,"workspace_status_msg":@WorkspaceStatusMessage})"},
    {"WorkspaceResponse",
     R"({"id":"i","name":"n","crn":"c","type":["terraform_v1.5"],"description":"d","resource_group":"g",)"
     R"("location":"us-south","tags":[],"created_at":@Time,"created_by":"u","status":"ACTIVE","failure_reason":"f",)"
     R"("workspace_status_msg":@WorkspaceStatusMessage,"workspace_status":@WorkspaceStatusResponse,"template_ref":"r",)"
     R"("catalog_ref":@CatalogRef,"template_repo":@TemplateRepoResponse,"template_data":[@TemplateSourceDataResponse],)"
     R"("runtime_data":[@TemplateRunTimeDataResponse],"shared_data":@SharedDataResponse,)"
     R"("applied_shareddata_ids":["s"],"updated_by":"u","updated_at":@UtcTime,"last_health_check_at":@Time,)"
     R"("cart_id":"c"})"},
    {"WorkspaceResponseList",
     R"({"offset":-1,"limit":200,"count":2147483647,"workspaces":[@WorkspaceResponse]})"},
    {"TerraformCommand",
     R"({"command":"state mv","command_params":"a b","command_name":"n","command_desc":"d",)"
     R"("command_onError":"continue","command_dependsOn":"x","command_status":"s"})"},
    {"TerraformCommands",
     R"({"operation_name":"o","commands":[@TerraformCommand],"description":"d"})"},
    {"TerraformCommandsResponse", R"({"activityid":"a"})"},
    // time_taken is 64-bit: 1.00000001 would not survive a 32-bit float.
    {"LogSummary",
     R"({"activity_status":"s","detected_template_type":"t","scanned_files":1,"discarded_files":2,)"
     R"("template_variable_count":3,"error":"e","time_taken":1.00000001,"resources_added":4,)"
     R"("resources_modified":5,"resources_destroyed":6})"},
    {"WorkspaceActionTemplate",
     R"({"template_id":"t","template_type":"terraform","start_time":@Time,"end_time":@UtcTime,"status":"s",)"
     R"("message":"m","log_url":"l","log_summary":@LogSummary})"},
    {"WorkspaceAction",
     R"({"action_id":"a","name":"PLAN","status":"COMPLETED","message":["m"],"performed_by":"u",)"
     R"("performed_at":@Time,"templates":[@WorkspaceActionTemplate],"terraform_commands":@TerraformCommands})"},
    {"WorkspaceActions",
     R"({"workspace_name":"w","workspace_id":"i","actions":[@WorkspaceAction]})"},
    {"TemplateResources",
     R"({"id":"i","folder":"f","type":"t","resources":[@Any],"related_resources":[],"null_resources":[@Any],)"
     R"("resources_count":1})"},
    {"OutputValues", R"({"id":"i","folder":"f","type":"t","output_values":[@Any]})"},
    {"v1_TemplateRepoTarUploadResponse",
     R"({"id":"i","file_value":"f.tar","has_received_file":true})"},
    {"SharedDataSetData",
     R"({"var_name":"n","var_type":"t","update_flag":true,"default_value":"d","pre_override_value":"p",)"
     R"("override_value":"o","var_aliases":["a"],"var_ref":"r","options":["x"],"matches":"m","secure":true,)"
     R"("hidden":true,"immutable":true,"min_value":"1","max_value":"9","min_value_len":"1","max_value_len":"9",)"
     R"("description":"d"})"},
    {"SharedDataCreateRequest",
     R"({"shared_dataset_name":"n","version":"v","shared_dataset_type":["t"],"description":"d","tags":["t"],)"
     R"("location":"l","resource_group":"g","effected_workspace_ids":["w"],"shared_dataset_data":[@SharedDataSetData],)"
     R"("shared_dataset_source_name":"s","auto_propagate_change":true})"},
    {"SharedDataSetResponse",
     R"({"shared_dataset_id":"i","version":"v","update_flag":true,"shared_dataset_name":"n",)"
     R"("shared_dataset_type":["t"],"description":"d","tags":["t"],"resource_group":"g","created_by":"u",)"
     R"("created_at":@Time,"updated_by":"u","updated_at":@UtcTime,"state":"","effected_workspace_ids":["w"],)"
     R"("shared_dataset_data":[@SharedDataSetData],"account":"a"})"},
    {"SharedDataSetResponseList", R"({"count":1,"shared_datasets":[@SharedDataSetResponse]})"},
    {"VersionResponse",
     R"({"commitsha":"c","builddate":"d","buildno":"1","terraform_version":"t","terraform_provider_version":"p",)"
     R"("helm_version":"h","helm_provider_version":"hp","supported_template_types":@Any})"},
    {"TargetPayload", R"({"target":["a.b"],"tf_vars":["x=1"]})"},
    {"ActionPayload", R"({"sourcesha":"s","action_options":@TargetPayload})"},
    {"ActionResult", R"({"activityid":"a"})"},
};

// Each case decodes its expanded fixture into the record type and encodes it again, and the result
// must equal the input byte for byte. Fixtures must therefore list members in the writer's order
// and spell numbers and times as it does, so a member added to a record also has to be added to
// its fixture at the matching place.
TEST(ModelsV1, EveryRecordRoundTripsItsJson) {
  // Any, Time and UtcTime have no case here: they serve only as @ references inside other
  // fixtures. The key v1_TemplateRepoTarUploadResponse names the v1::TemplateRepoTarUploadResponse
  // type, because a key cannot hold the namespace separator.
  const testing_fixtures::RoundTripCase cases[] = {
      Case<TemplateRepoRequest>("TemplateRepoRequest"),
      Case<TemplateRepoUpdateRequest>("TemplateRepoUpdateRequest"),
      Case<TemplateRepoResponse>("TemplateRepoResponse"),
      Case<WorkspaceVariableRequest>("WorkspaceVariableRequest"),
      Case<WorkspaceVariableResponse>("WorkspaceVariableResponse"),
      Case<VariableMetadataValue>("VariableMetadataValue"),
      Case<EnvVariableResponse>("EnvVariableResponse"),
      Case<TemplateSourceDataRequest>("TemplateSourceDataRequest"),
      Case<TemplateSourceDataResponse>("TemplateSourceDataResponse"),
      Case<TemplateRunTimeDataResponse>("TemplateRunTimeDataResponse"),
      Case<WorkspaceStatusRequest>("WorkspaceStatusRequest"),
      Case<WorkspaceStatusUpdateRequest>("WorkspaceStatusUpdateRequest"),
      Case<WorkspaceStatusResponse>("WorkspaceStatusResponse"),
      Case<WorkspaceStatusMessage>("WorkspaceStatusMessage"),
      Case<CatalogRef>("CatalogRef"),
      Case<TargetVCenter>("TargetVCenter"),
      Case<TargetVCenterResponse>("TargetVCenterResponse"),
      Case<SharedData>("SharedData"),
      Case<SharedDataResponse>("SharedDataResponse"),
      Case<WorkspaceCreateRequest>("WorkspaceCreateRequest"),
      Case<WorkspaceUpdateRequest>("WorkspaceUpdateRequest"),
      Case<WorkspaceResponse>("WorkspaceResponse"),
      Case<WorkspaceResponseList>("WorkspaceResponseList"),
      Case<TerraformCommand>("TerraformCommand"),
      Case<TerraformCommands>("TerraformCommands"),
      Case<TerraformCommandsResponse>("TerraformCommandsResponse"),
      Case<LogSummary>("LogSummary"),
      Case<WorkspaceActionTemplate>("WorkspaceActionTemplate"),
      Case<WorkspaceAction>("WorkspaceAction"),
      Case<WorkspaceActions>("WorkspaceActions"),
      Case<TemplateResources>("TemplateResources"),
      Case<OutputValues>("OutputValues"),
      Case<v1::TemplateRepoTarUploadResponse>("v1_TemplateRepoTarUploadResponse"),
      Case<SharedDataSetData>("SharedDataSetData"),
      Case<SharedDataCreateRequest>("SharedDataCreateRequest"),
      Case<SharedDataSetResponse>("SharedDataSetResponse"),
      Case<SharedDataSetResponseList>("SharedDataSetResponseList"),
      Case<VersionResponse>("VersionResponse"),
      Case<TargetPayload>("TargetPayload"),
      Case<ActionPayload>("ActionPayload"),
      Case<ActionResult>("ActionResult"),
  };
  for (const auto& c : cases) {
    // The expanded text is both the input and the expected output. References nest, for example
    // WorkspaceResponseList to WorkspaceResponse to Time, so the comparison covers the whole tree.
    const std::string json = ExpandFixture(kFixtures, c.name);
    support::Error err;
    // Matching text alone is not enough: the error is checked as well, because a decode that fails
    // on one member can still fill the others.
    EXPECT_EQ(c.round_trip(json, &err), json) << c.name;
    EXPECT_FALSE(err) << c.name << ": " << err.Text();
  }
}

// Decoding "{}" into WorkspaceResponse shows the writer's defaults. Plain strings are written as
// "", lists that were never set are written as null, and unset times are written as the full zero
// time. Nested status and repository records keep only their booleans, while crn, type, location
// and template_ref are left out entirely.
TEST(ModelsV1, WorkspaceAnswerWritesNeverSetListsAsNullAndUnsetTimesInFull) {
  const std::string zero = kZeroTime;
  EXPECT_EQ(
      Reencode<WorkspaceResponse>("{}"),
      R"({"id":"","name":"","description":"","resource_group":"","tags":null,"created_at":)" +
          zero +
          R"(,"created_by":"","status":"","failure_reason":"","workspace_status":{"frozen":false,"locked":false},)"
          R"("template_repo":{"has_uploadedgitrepotar":false},"template_data":null,"runtime_data":null,)"
          R"("applied_shareddata_ids":null,"updated_at":)" +
          zero + R"(,"last_health_check_at":)" + zero + R"(,"cart_id":""})");
  // Once tags and type are given as empty lists, the two members diverge. Tags is written as []
  // rather than null, but an empty type is still left out, so the two members follow different
  // omission rules.
  const std::string with_empty = Reencode<WorkspaceResponse>(R"({"tags":[],"type":[]})");
  EXPECT_NE(with_empty.find(R"("tags":[])"), std::string::npos) << with_empty;
  EXPECT_EQ(with_empty.find(R"("type")"), std::string::npos) << with_empty;
}

// Each golden case encodes a hand-built record and compares the result with the exact text a
// request body or answer must have. The cases cover optional members that are unset, set to an
// empty value, and set to the zero time.
TEST(ModelsV1, GoldenEncodings) {
  WorkspaceCreateRequest create;
  WorkspaceCreateRequest create_frozen;
  // FrozenAt is set to the zero time, and it is written because it is set, not because of its
  // value. The previous case, which leaves it unset, omits frozen_at.
  create_frozen.WorkspaceStatus.FrozenAt = support::Time{};

  WorkspaceUpdateRequest update_status;
  // Emplacing the optional status record makes it appear. Its frozen flag is always written, so
  // the record comes out as {"frozen":false} rather than {}.
  update_status.WorkspaceStatus.emplace();
  WorkspaceUpdateRequest update_repo;
  update_repo.TemplateRepo.emplace();
  WorkspaceUpdateRequest update_empty_lists;
  // In the update request, lists that are set but empty are dropped just like unset ones, which
  // gives the "{}" golden.
  update_empty_lists.Tags.emplace();
  update_empty_lists.Type.emplace();

  // A default ActionPayload still writes action_options as {}, so a refresh body is never empty.
  ActionPayload refresh;
  ActionPayload empty_lists;
  // Setting both option lists to empty vectors leaves the output unchanged: empty lists are
  // omitted here.
  empty_lists.ActionOptions.Target.emplace();
  empty_lists.ActionOptions.VarFiles.emplace();

  LogSummary tiny;
  // A duration of 1e-7 must be written in exponent form as "1e-7", not as a long fixed-point
  // string.
  tiny.TimeTaken = 1e-7;

  struct Golden {
    std::string what, got, want;
  };
  const Golden goldens[] = {
      {"create request, nothing set", Encode(create),
       R"({"name":"","type":null,"resource_group":"","location":null,"template_data":null,)"
       R"("workspace_status":{"frozen":false},"applied_shareddata_ids":null})"},
      {"create request, frozen_at set to the unset time", Encode(create_frozen),
       R"({"name":"","type":null,"resource_group":"","location":null,"template_data":null,)"
       R"("workspace_status":{"frozen":false,"frozen_at":"0001-01-01T00:00:00Z"},"applied_shareddata_ids":null})"},
      {"update request, nothing set", Encode(WorkspaceUpdateRequest{}), "{}"},
      {"update request, empty status set", Encode(update_status),
       R"({"workspace_status":{"frozen":false}})"},
      {"update request, empty repository set", Encode(update_repo), R"({"template_repo":{}})"},
      {"update request, empty lists", Encode(update_empty_lists), "{}"},
      {"refresh body", Encode(refresh), R"({"action_options":{}})"},
      {"refresh body, empty lists set", Encode(empty_lists), R"({"action_options":{}})"},
      {"template answer, nothing set", Encode(TemplateSourceDataResponse{}),
       R"({"id":"","folder":"","type":"","values_url":"","values":"","has_githubtoken":false})"},
      {"repository answer, nothing set", Encode(TemplateRepoResponse{}),
       R"({"has_uploadedgitrepotar":false})"},
      {"upload answer, nothing set", Encode(v1::TemplateRepoTarUploadResponse{}),
       R"({"id":"","file_value":"","has_received_file":false})"},
      {"shared dataset answer, nothing set", Encode(SharedDataSetResponse{}),
       R"({"shared_dataset_id":"","version":"","update_flag":false,"shared_dataset_name":"",)"
       R"("shared_dataset_type":null,"description":"","tags":null,"resource_group":"","created_by":"",)"
       R"("created_at":"0001-01-01T00:00:00Z","updated_at":"0001-01-01T00:00:00Z","state":null})"},
      {"tiny duration", Encode(tiny), R"({"time_taken":1e-7})"},
  };
  // Each mismatch is reported under its label, so one failing case does not hide the others.
  for (const auto& g : goldens) EXPECT_EQ(g.got, g.want) << g.what;
}

// Trailing zeros in the fraction are trimmed, so .120 becomes .12. The +05:30 offset is written
// back as given and not converted to UTC.
TEST(ModelsV1, TimeKeepsItsOffsetAndDropsTrailingZeros) {
  EXPECT_EQ(Reencode<WorkspaceStatusResponse>(R"({"frozen_at":"2024-05-06T07:08:09.120+05:30"})"),
            R"({"frozen":false,"frozen_at":"2024-05-06T07:08:09.12+05:30","locked":false})");
}

TEST(ModelsV1, ReadingPayloadFiles) {
  {
    WorkspaceCreateRequest r;
    // Keys match members whatever their letter case: "Name" and "RESOURCE_GROUP" fill Name and
    // ResourceGroup, and no error is returned.
    EXPECT_FALSE(Decode(R"({"Name":"w","RESOURCE_GROUP":"g"})", r));
    EXPECT_EQ(r.Name, "w");
    EXPECT_EQ(r.ResourceGroup, "g");
  }
  {
    // A wrong-typed member fails the reading; the other members are still filled.
    WorkspaceCreateRequest r;
    // The number 5 is refused for the string member name, and Name stays empty. Decoding still
    // goes on, so resource_group and tags are filled even though the call reports an error.
    EXPECT_TRUE(Decode(R"({"name":5,"resource_group":"g","tags":["a"]})", r));
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.ResourceGroup, "g");
    EXPECT_EQ(r.Tags, std::vector<std::string>{"a"});
  }
  {
    WorkspaceResponseList r;
    // A count of 1.5 is refused because it is not an integer, yet offset is still read as 2.
    EXPECT_TRUE(Decode(R"({"count":1.5,"offset":2})", r));
    EXPECT_EQ(r.Offset.value, 2);
    // 2147483648 is one above the largest 32-bit signed value, 2147483647, so limit must report an
    // error. The WorkspaceResponseList fixture uses 2147483647, the largest value that
    // round-trips.
    EXPECT_TRUE(Decode(R"({"limit":2147483648})", r)) << "a 32-bit count must refuse 2^31";
  }
  {
    // null unsets an optional field, list or map, and leaves a plain field as it was.
    WorkspaceUpdateRequest r;
    // Both members start out set, so the test can show that null clears them.
    r.Name = "n";
    r.Tags = Tags{"t"};
    // In WorkspaceUpdateRequest, null resets the optional Name and the optional Tags to unset, and
    // this counts as success.
    EXPECT_FALSE(Decode(R"({"name":null,"tags":null})", r));
    EXPECT_FALSE(r.Name.has_value());
    EXPECT_FALSE(r.Tags.has_value());
    WorkspaceResponse w;
    w.Name = "kept";
    // WorkspaceResponse.Name is a plain string, so null cannot unset it. The value is kept and no
    // error is returned.
    EXPECT_FALSE(Decode(R"({"name":null})", w));
    EXPECT_EQ(w.Name, "kept");
  }
}

// 12345678901234567890 is larger than the signed 64-bit maximum but fits in unsigned 64 bits.
// -9007199254740993 is one beyond -2^53, so a double cannot hold it. Both must come back exact.
// Free-form objects are written with their keys sorted, which is why m comes out before n.
TEST(ModelsV1, FreeFormIntegersStayExact) {
  EXPECT_EQ(
      Reencode<OutputValues>(
          R"({"output_values":[{"n":12345678901234567890,"m":-9007199254740993}]})"),
      R"({"id":"","folder":"","type":"","output_values":[{"m":-9007199254740993,"n":12345678901234567890}]})");
}

// The service's answers decode straight from their text exactly as through the tree: the fixtures
// and the fuzzing corpus of answers, into the records the commands read them into.
template <class T>
void ExpectStraightDecodingMatchesTree(const std::string& text) {
  // The tree path first parses the whole text and then decodes the value. If parsing fails, the
  // parse error stands in as the tree-side error, and the straight decoder must report the same
  // text.
  T tree{};
  auto parsed = support::json::Parse(text);
  const support::Error tree_err =
      parsed ? support::json::DecodeValue(*parsed, tree) : parsed.error();
  T pulled{};
  // The error text and the encoding of what was filled must both agree, so partial fills after an
  // error have to match too. Failure messages show only the first 200 characters of the input.
  const support::Error pulled_err = Decode(text, pulled);
  EXPECT_EQ(pulled_err.Text(), tree_err.Text()) << text.substr(0, 200);
  EXPECT_EQ(Encode(pulled), Encode(tree)) << text.substr(0, 200);
}

TEST(ModelsV1, AnswersDecodeStraightAsThroughTheTree) {
  // The fixtures for the list, single-workspace and actions answers seed the inputs.
  std::vector<std::string> texts = {ExpandFixture(kFixtures, "WorkspaceResponseList"),
                                    ExpandFixture(kFixtures, "WorkspaceResponse"),
                                    ExpandFixture(kFixtures, "WorkspaceActions")};
  // Every file in the corpus directory under VANTREL_SOURCE_DIR is added. An empty directory
  // leaves only the three fixtures to check.
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(VANTREL_SOURCE_DIR) / "fuzz/corpus/service_answers")) {
    // The file is read in binary mode so its bytes reach the decoders unchanged.
    std::ifstream in(entry.path(), std::ios::binary);
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Every text is decoded into all four answer types, including types it does not match. This
  // makes both paths agree on errors and partial results as well as on successful decodes.
  for (const auto& text : texts) {
    ExpectStraightDecodingMatchesTree<WorkspaceResponseList>(text);
    ExpectStraightDecodingMatchesTree<WorkspaceResponse>(text);
    ExpectStraightDecodingMatchesTree<WorkspaceActions>(text);
    ExpectStraightDecodingMatchesTree<VersionResponse>(text);
  }
}

}  // namespace
}  // namespace vantrel
