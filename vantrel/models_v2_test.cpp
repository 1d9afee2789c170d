/*
 * Checks the JSON form of the version-2 models against fixed texts. Each record must decode from
 * its fixture and re-encode to the same bytes. Default-valued records must encode to set golden
 * texts, and one list must read its entries only from an upper-camel key. Log-summary counters
 * must print as 32-bit floats, and a count beyond a 32-bit range must fail to decode. In the
 * fixture map, @Name markers stand for other entries of the same map, and ExpandFixture assembles
 * the full text that a case compares.
 */
#include "vantrel/models_v2.h"

#include <gtest/gtest.h>

#include "vantrel/record_test_support.h"

namespace vantrel {
namespace {

using support::json::Decode;
using support::json::Encode;
using testing_fixtures::Case;
using testing_fixtures::ExpandFixture;
using testing_fixtures::Reencode;

// Every record filled, members in table order, in the writer's exact form. 64-bit counts carry
// values beyond 2^32; log-summary counters carry fractions.
const testing_fixtures::FixtureMap kFixtures = {
    {"Any", R"({"a":[1,-2,9007199254740993,1.5,"t",true,null],"b":{}})"},
    {"Time", R"("2024-01-02T03:04:05.123456789+05:30")"},
    {"UtcTime", R"("2023-12-31T23:59:59Z")"},
    {"UserState", R"({"state":"enabled","set_by":"u","set_at":@Time})"},
    {"SystemLock", R"({"sys_locked":true,"sys_locked_by":"u","sys_locked_at":@UtcTime})"},
    {"ExternalSourceGit",
     R"({"git_repo_url":"https://g/r","git_token":"t","git_repo_folder":"f","git_release":"v1","git_branch":"main"})"},
    {"ExternalSource", R"({"source_type":"git_hub","git":@ExternalSourceGit})"},
    {"BastionResourceDefinition", R"({"name":"b","host":"10.0.0.1"})"},
    {"VariableMetadata",
     R"({"type":"string","aliases":["a"],"description":"d","default_value":"v","secure":true,"immutable":true,)"
     R"("hidden":true,"options":["x","y"],"min_value":-1,"max_value":2147483647,"min_length":1,"max_length":9,)"
     R"("matches":"m","position":3,"group_by":"g","source":"s"})"},
    {"VariableData", R"({"name":"n","value":"v","metadata":@VariableMetadata,"link":"l"})"},
    {"ActionState", R"({"status_code":"normal","status_job_id":"j","status_message":"m"})"},
    {"ActionLiteState", R"({"status_code":"normal","status_message":"m"})"},
    {"Action",
     R"({"name":"n","description":"d","location":"us-south","resource_group":"g","tags":["t"],)"
     R"("user_state":@UserState,"source_readme_url":"r","source":@ExternalSource,"source_type":"git_hub",)"
     R"("command_parameter":"site.yml","bastion":@BastionResourceDefinition,"inventory":"i",)"
     R"("bastion_credential":@VariableData,"credentials":[@VariableData],"inputs":[@VariableData],)"
     R"("outputs":[@VariableData],"settings":[@VariableData],"id":"a","crn":"c","account":"acc",)"
     R"("source_created_at":@Time,"source_created_by":"u","source_updated_at":@UtcTime,"source_updated_by":"u",)"
     R"("created_at":@Time,"created_by":"u","updated_at":@UtcTime,"updated_by":"u","state":@ActionState,)"
     R"("playbook_names":["site.yml"],"sys_lock":@SystemLock})"},
    {"ActionLite",
     R"({"name":"n","description":"d","id":"a","crn":"c","location":"eu-de","resource_group":"g","namespace":"ns",)"
     R"("tags":["t"],"playbook_name":"p","user_state":@UserState,"state":@ActionLiteState,"sys_lock":@SystemLock,)"
     R"("created_at":@Time,"created_by":"u","updated_at":@UtcTime,"updated_by":"u"})"},
    {"ActionList",
     R"({"total_count":4294967296,"limit":4294967297,"offset":-4294967296,"actions":[@Any]})"},
    {"ActionIdsResponse", R"({"id":"a"})"},
    {"JobLogSummaryLogErrors", R"({"error_code":"E1","error_msg":"m","error_count":2.5})"},
    {"JobLogSummaryRepoDownloadJob",
     R"({"scanned_file_count":1.5,"quarantined_file_count":2,"detected_filetype":"ansible","inputs_count":"3",)"
     R"("outputs_count":"4"})"},
    {"JobLogSummaryWorkspaceJob",
     R"({"resources_add":1,"resources_modify":2.25,"resources_destroy":3})"},
    {"JobLogSummaryFlowJob",
     R"({"resources_add":1,"resources_modify":2.25,"resources_destroy":3})"},
    {"JobLogSummaryActionJobRecap",
     R"({"target":["h1","h2"],"ok":1,"changed":2,"failed":3,"skipped":4.5,"unreachable":5})"},
    {"JobLogSummaryActionJob",
     R"({"target_count":1,"task_count":2,"play_count":3,"recap":@JobLogSummaryActionJobRecap})"},
    {"JobLogSummaryControlsJob",
     R"({"target_count":1,"capsule_pass_count":2,"capsule_failed_count":0.5})"},
    {"JobLogSummaryCapsuleJob", R"({"target_count":7})"},
    {"JobLogSummarySystemJob", R"({"target_count":1,"success":2,"failed":3})"},
    {"JobLogSummary",
     R"({"job_id":"j","job_type":"action_job","log_start_at":@Time,"log_analyzed_till":@UtcTime,)"
     R"("elapsed_time":0.1,"log_errors":[@JobLogSummaryLogErrors],"repo_download_job":@JobLogSummaryRepoDownloadJob,)"
     R"("workspace_job":@JobLogSummaryWorkspaceJob,"flow_job":@JobLogSummaryFlowJob,)"
     R"("action_job":@JobLogSummaryActionJob,"controls_job":@JobLogSummaryControlsJob,)"
     R"("capsule_job":@JobLogSummaryCapsuleJob,"system_job":@JobLogSummarySystemJob})"},
    {"JobStatusFlow",
     R"({"flow_id":"f","flow_name":"n","status_code":"job_finished","status_message":"m","updated_at":@Time})"},
    {"JobStatusTemplate",
     R"({"template_id":"t","template_name":"n","flow_index":2,"status_code":"job_failed","status_message":"m",)"
     R"("updated_at":@UtcTime})"},
    {"JobStatusWorkspace",
     R"({"workspace_name":"w","status_code":"job_in_progress","status_message":"m","flow_status":@JobStatusFlow,)"
     R"("template_status":[@JobStatusTemplate],"updated_at":@Time})"},
    {"JobStatusAction",
     R"({"action_name":"a","status_code":"job_finished","status_message":"m","bastion_status_code":"none",)"
     R"("bastion_status_message":"b","targets_status_code":"ready","targets_status_message":"t","updated_at":@Time})"},
    {"JobStatusVantrelResources",
     R"({"status_code":"job_finished","status_message":"m","vantrel_resource_id":"r","updated_at":@Time})"},
    {"JobStatusSystem",
     R"({"system_status_message":"m","system_status_code":"job_cancelled",)"
     R"("vantrel_resource_status":[@JobStatusVantrelResources],"updated_at":@UtcTime})"},
    {"JobStatus",
     R"({"workspace_job_status":@JobStatusWorkspace,"action_job_status":@JobStatusAction,)"
     R"("system_job_status":@JobStatusSystem})"},
    {"InventoryResourceDefinition",
     R"({"name":"n","description":"d","location":"us-east","resource_group":"g","inventories_ini":"[web]\nh1",)"
     R"("resource_queries":["q"]})"},
    {"InventoryResourceRecord",
     R"({"name":"n","id":"i","description":"d","location":"us-east","resource_group":"g","created_at":@Time,)"
     R"("created_by":"u","updated_at":@UtcTime,"updated_by":"u","inventories_ini":"[web]\nh1","resource_queries":["q"]})"},
    {"InventoryResourceRecordList",
     R"({"total_count":4294967296,"limit":4294967297,"offset":4294967298,"inventories":[@InventoryResourceRecord]})"},
    {"JobDataTemplate",
     R"({"template_id":"t","template_name":"n","flow_index":1,"inputs":[@VariableData],"outputs":[@VariableData],)"
     R"("settings":[@VariableData],"updated_at":@Time})"},
    {"JobDataWorkspace",
     R"({"workspace_name":"w","flow_id":"f","flow_name":"n","inputs":[@VariableData],"outputs":[@VariableData],)"
     R"("settings":[@VariableData],"template_data":[@JobDataTemplate],"updated_at":@UtcTime})"},
    {"JobDataAction",
     R"({"action_name":"a","inputs":[@VariableData],"outputs":[@VariableData],"settings":[@VariableData],)"
     R"("updated_at":@Time,"inventory_record":@InventoryResourceRecord,"materialized_inventory":"m"})"},
    {"JobDataSystem", R"({"key_id":"k","vantrel_resource_id":["r1","r2"],"updated_at":@Time})"},
    {"JobData",
     R"({"job_type":"repo_download_job","workspace_job_data":@JobDataWorkspace,"action_job_data":@JobDataAction,)"
     R"("system_job_data":@JobDataSystem})"},
    {"Job",
     R"({"command_object":"action","command_object_id":"a","command_name":"ansible_playbook_run",)"
     R"("command_parameter":"site.yml","command_options":["-v"],"inputs":[@VariableData],"settings":[@VariableData],)"
     R"("tags":["t"],"id":"j","name":"n","description":"d","location":"us-south","resource_group":"g",)"
     R"("submitted_at":@Time,"submitted_by":"u","start_at":@UtcTime,"end_at":@Time,"duration":"1m",)"
     R"("status":@JobStatus,"data":@JobData,"bastion":@BastionResourceDefinition,"log_summary":@JobLogSummary,)"
     R"("log_store_url":"l","state_store_url":"s","results_url":"r","updated_at":@UtcTime})"},
    {"JobLite",
     R"({"id":"j","name":"n","description":"d","command_object":"workspace","command_object_id":"w",)"
     R"("command_name":"workspace_plan","tags":["t"],"location":"us-south","resource_group":"g",)"
     R"("submitted_at":@Time,"submitted_by":"u","duration":"1m","start_at":@UtcTime,"end_at":@Time,)"
     R"("status":@JobStatus,"log_summary":@JobLogSummary,"updated_at":@UtcTime})"},
    {"JobList",
     R"({"total_count":4294967296,"limit":4294967297,"offset":4294967298,"jobs":[@Any]})"},
    {"JobID", R"({"version":"v","id":"j"})"},
    {"ResourceQueryParam", R"({"name":"n","value":"v","description":"d"})"},
    {"ResourceQuery",
     R"({"query_type":"workspaces","query_condition":[@ResourceQueryParam],"query_select":["ip"]})"},
    {"ResourceQueryDefinition", R"({"type":"vsi","name":"n","queries":[@ResourceQuery]})"},
    {"ResourceQueryRecord",
     R"({"type":"vsi","name":"n","id":"q","created_at":@Time,"created_by":"u","updated_at":@UtcTime,)"
     R"("updated_by":"u","queries":[@ResourceQuery]})"},
    {"ResourceQueryRecordList",
     R"({"total_count":4294967296,"limit":4294967297,"offset":4294967298,"ResourceQueries":[@ResourceQueryRecord]})"},
    {"ResourceQueryResponseRecordQueryOutput", R"({"name":"ip","value":"10.0.0.2"})"},
    {"ResourceQueryResponseRecordResponse",
     R"({"query_type":"workspaces","query_condition":[@ResourceQueryParam],"query_select":["ip"],)"
     R"("query_output":[@ResourceQueryResponseRecordQueryOutput]})"},
    {"ResourceQueryResponseRecord", R"({"response":[@ResourceQueryResponseRecordResponse]})"},
    {"v2_TemplateRepoTarUploadResponse",
     R"({"file_value":"f.tar","has_received_file":true,"id":"a"})"},
};

// Compares whole strings, not parsed values, so a change in member order, number format or the
// omission of any member fails the case for that record and for every record that nests it.
TEST(ModelsV2, EveryRecordRoundTripsItsJson) {
  // Case<T>(key) pairs a model type with its fixture key. The key is the type name except for
  // v2::TemplateRepoTarUploadResponse, whose key uses a "v2_" prefix. Any, Time and UtcTime have
  // no case here; they appear only as pieces inside other fixtures.
  const testing_fixtures::RoundTripCase cases[] = {
      Case<UserState>("UserState"),
      Case<SystemLock>("SystemLock"),
      Case<ExternalSourceGit>("ExternalSourceGit"),
      Case<ExternalSource>("ExternalSource"),
      Case<BastionResourceDefinition>("BastionResourceDefinition"),
      Case<VariableMetadata>("VariableMetadata"),
      Case<VariableData>("VariableData"),
      Case<ActionState>("ActionState"),
      Case<ActionLiteState>("ActionLiteState"),
      Case<Action>("Action"),
      Case<ActionLite>("ActionLite"),
      Case<ActionList>("ActionList"),
      Case<ActionIdsResponse>("ActionIdsResponse"),
      Case<JobLogSummaryLogErrors>("JobLogSummaryLogErrors"),
      Case<JobLogSummaryRepoDownloadJob>("JobLogSummaryRepoDownloadJob"),
      Case<JobLogSummaryWorkspaceJob>("JobLogSummaryWorkspaceJob"),
      Case<JobLogSummaryFlowJob>("JobLogSummaryFlowJob"),
      Case<JobLogSummaryActionJobRecap>("JobLogSummaryActionJobRecap"),
      Case<JobLogSummaryActionJob>("JobLogSummaryActionJob"),
      Case<JobLogSummaryControlsJob>("JobLogSummaryControlsJob"),
      Case<JobLogSummaryCapsuleJob>("JobLogSummaryCapsuleJob"),
      Case<JobLogSummarySystemJob>("JobLogSummarySystemJob"),
      Case<JobLogSummary>("JobLogSummary"),
      Case<JobStatusFlow>("JobStatusFlow"),
      Case<JobStatusTemplate>("JobStatusTemplate"),
      Case<JobStatusWorkspace>("JobStatusWorkspace"),
      Case<JobStatusAction>("JobStatusAction"),
      Case<JobStatusVantrelResources>("JobStatusVantrelResources"),
      Case<JobStatusSystem>("JobStatusSystem"),
      Case<JobStatus>("JobStatus"),
      Case<InventoryResourceDefinition>("InventoryResourceDefinition"),
      Case<InventoryResourceRecord>("InventoryResourceRecord"),
      Case<InventoryResourceRecordList>("InventoryResourceRecordList"),
      Case<JobDataTemplate>("JobDataTemplate"),
      Case<JobDataWorkspace>("JobDataWorkspace"),
      Case<JobDataAction>("JobDataAction"),
      Case<JobDataSystem>("JobDataSystem"),
      Case<JobData>("JobData"),
      Case<Job>("Job"),
      Case<JobLite>("JobLite"),
      Case<JobList>("JobList"),
      Case<JobID>("JobID"),
      Case<ResourceQueryParam>("ResourceQueryParam"),
      Case<ResourceQuery>("ResourceQuery"),
      Case<ResourceQueryDefinition>("ResourceQueryDefinition"),
      Case<ResourceQueryRecord>("ResourceQueryRecord"),
      Case<ResourceQueryRecordList>("ResourceQueryRecordList"),
      Case<ResourceQueryResponseRecordQueryOutput>("ResourceQueryResponseRecordQueryOutput"),
      Case<ResourceQueryResponseRecordResponse>("ResourceQueryResponseRecordResponse"),
      Case<ResourceQueryResponseRecord>("ResourceQueryResponseRecord"),
      Case<v2::TemplateRepoTarUploadResponse>("v2_TemplateRepoTarUploadResponse"),
  };
  // The cases run in table order, but each one expands and checks its own text, so a failure names
  // only the record that broke.
  for (const auto& c : cases) {
    // Every @Name marker is replaced by the text of the entry it names, recursively. For example,
    // "Action" pulls in @UserState, which in turn pulls in @Time.
    const std::string json = ExpandFixture(kFixtures, c.name);
    // A fresh error per case keeps one record's decode failure from being reported against the
    // next.
    support::Error err;
    // Passing means decode followed by encode reproduced the input exactly. That includes
    // 4294967296 through -4294967296 in the list counts and fractions such as 2.5 in the
    // log-summary counters.
    EXPECT_EQ(c.round_trip(json, &err), json) << c.name;
    // Error tests false when nothing went wrong. Text() is only printed, as context, when the
    // check fails.
    EXPECT_FALSE(err) << c.name << ": " << err.Text();
  }
}

// This is the text the encoder writes for a time that was never set; every golden below expects it
// wherever a time member sits in an empty record.
constexpr const char* kZero = "0001-01-01T00:00:00Z";

// Lets golden texts write ZERO in place of the long zero timestamp. For example, {"set_at":"ZERO"}
// becomes {"set_at":"0001-01-01T00:00:00Z"}.
std::string WithZeroTimes(std::string text) {
  // The search restarts from the front after each replacement. This ends because the inserted
  // timestamp never contains ZERO, so each pass removes one occurrence.
  for (size_t at; (at = text.find("ZERO")) != std::string::npos;) text.replace(at, 4, kZero);
  return text;
}

// Pins which members survive when nearly everything is at its default: nested records and times
// are written, while unset strings and empty lists are dropped.
TEST(ModelsV2, EmptyNestedRecordsAndTimesAreStillWritten) {
  Action named;
  named.Name = "n";
  named.Tags.emplace();  // set but empty: left out like any empty list

  // Holds a label for failure output, the text the code produced, and the expected text, which may
  // still contain ZERO markers.
  struct Golden {
    std::string what, got, want;
  };
  // In the Action golden, user_state, source, bastion, bastion_credential, state and sys_lock
  // still appear as objects, each with its zero times, and source_type is written as "" even when
  // empty. JobData likewise keeps job_type as "". The list goldens write limit and offset as 0 but
  // drop a zero total_count and an empty jobs array. InventoryResourceDefinition and the upload
  // answer have no such members and encode as {}.
  const Golden goldens[] = {
      {"action with only its name", Encode(named),
       R"({"name":"n","user_state":{"set_at":"ZERO"},"source":{"source_type":"","git":{}},"bastion":{},)"
       R"("bastion_credential":{"metadata":{}},"source_created_at":"ZERO","source_updated_at":"ZERO",)"
       R"("created_at":"ZERO","updated_at":"ZERO","state":{},"sys_lock":{"sys_locked_at":"ZERO"}})"},
      {"job data", Encode(JobData{}),
       R"({"job_type":"","workspace_job_data":{"updated_at":"ZERO"},"action_job_data":{"updated_at":"ZERO",)"
       R"("inventory_record":{"created_at":"ZERO","updated_at":"ZERO"}},"system_job_data":{"updated_at":"ZERO"}})"},
      {"inventory definition", Encode(InventoryResourceDefinition{}), "{}"},
      {"action list", Reencode<ActionList>("{}"), R"({"limit":0,"offset":0})"},
      {"job list", Reencode<JobList>(R"({"total_count":0,"jobs":[]})"),
       R"({"limit":0,"offset":0})"},
      {"inventory list", Reencode<InventoryResourceRecordList>("{}"), R"({"limit":0,"offset":0})"},
      {"resource-query list", Reencode<ResourceQueryRecordList>("{}"), R"({"limit":0,"offset":0})"},
      {"upload answer", Encode(v2::TemplateRepoTarUploadResponse{}), "{}"},
  };
  // Only the expected side goes through WithZeroTimes; the produced text must already hold the
  // literal zero timestamp.
  for (const auto& g : goldens) EXPECT_EQ(g.got, WithZeroTimes(g.want)) << g.what;
}

// ResourceQueryRecordList is the one list whose entries sit under an upper-camel key; its siblings
// use snake case such as "inventories" and "jobs".
TEST(ModelsV2, ResourceQueryListIsReadFromItsUpperCamelKey) {
  // The same object is decoded into twice, so the second check also shows that the first decode
  // left nothing behind.
  ResourceQueryRecordList list;
  // The snake-case key is not an error: Decode reports success (a false result) and skips the
  // member as unknown.
  EXPECT_FALSE(Decode(R"({"resource_queries":[{"name":"ignored"}]})", list));
  // Because the key was skipped, the optional list stays unset rather than becoming an empty list.
  EXPECT_FALSE(list.ResourceQueries.has_value());
  // The upper-camel key, as used in the round-trip fixture, is the one that fills the list.
  EXPECT_FALSE(Decode(R"({"ResourceQueries":[{"name":"q"}]})", list));
  // The later checks dereference the optional, so this stops the test rather than letting them run
  // on an unset value.
  ASSERT_TRUE(list.ResourceQueries.has_value());
  // One object in the input must yield exactly one record.
  ASSERT_EQ(list.ResourceQueries->size(), 1u);
  // The inner record is decoded with its own snake-case keys, so its name arrives as "q".
  EXPECT_EQ((*list.ResourceQueries)[0].Name, "q");
}

// The encoded text shows these fields hold 32-bit floats. If 0.1f were widened to double before
// printing, it would come out as 0.10000000149011612 instead of 0.1.
TEST(ModelsV2, LogSummaryCountersAre32BitFloats) {
  // A default summary writes both times as the zero timestamp and every per-job part as an object,
  // including the nested recap inside action_job.
  JobLogSummary summary;
  // This is the value whose printed form tells a 32-bit field from a 64-bit one.
  summary.ElapsedTime = 0.1f;
  // A whole-valued counter prints with no decimal point, as "resources_add":3.
  summary.WorkspaceJob.ResourcesAdd = 3;
  // A fraction exactly representable in binary prints as 2.5 whatever the width; it checks that
  // fractions are kept, not the width.
  summary.WorkspaceJob.ResourcesModify = 2.5f;
  // The unset members of workspace_job are absent, and the other per-job objects are empty,
  // because zero counters are not written.
  EXPECT_EQ(Encode(summary),
            WithZeroTimes(R"({"log_start_at":"ZERO","log_analyzed_till":"ZERO","elapsed_time":0.1,)"
                          R"("repo_download_job":{},"workspace_job":{"resources_add":3,)"
                          R"("resources_modify":2.5},"flow_job":{},"action_job":{"recap":{}},)"
                          R"("controls_job":{},"capsule_job":{},"system_job":{}})"));
  // A 32-bit count refuses what a 64-bit one takes.
  VariableMetadata meta;
  // Decode returns a true value, meaning failure, because 4294967296 is 2^32 and lies outside
  // every 32-bit integer range. The list fixtures decode 4294967297 into limit without error.
  EXPECT_TRUE(Decode(R"({"position":4294967296})", meta));
}

}  // namespace
}  // namespace vantrel
