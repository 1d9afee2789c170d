/*
 * Holds the records the service starts with as one JSON literal and turns it into a Value on each
 * call. The records are linked by id. Activities are keyed by workspace id. A shared dataset lists
 * the workspaces it affects. Jobs name their action through command_object_id. An action names its
 * inventory, and the dynamic inventory names its resource query. The primary key of the KMS
 * settings is one of the instance's keys. Service::State copies each top-level member into its own
 * collection and builds a Terraform state for the templates of each ACTIVE workspace.
 */
#include "test/standin/seed.h"

namespace standin {

namespace {

// The three workspaces cover distinct cases. webapp-dev is ACTIVE with one template, so it starts
// with a state at serial 1. network-core is frozen, so apply and destroy on it answer 409.
// empty-draft has no template, so runs on it answer 400 and its statefile answers 404. The second
// action and job carry only a few members, which exercises the paths where optional members are
// absent. The activities of webapp-dev are ordered newest first, matching how WorkspaceRun
// prepends new ones.
constexpr const char* kSeed = R"json({
  "workspaces": [
    {"id": "us-south.workspace.webapp-dev.5f2a91c3", "name": "webapp-dev",
     "crn": "crn:v1:korvo:public:vantrel:us-south:a/4d1c7e:5f2a91c3::",
     "type": ["terraform_v1.5"], "description": "Web application, development stage",
     "resource_group": "Default", "location": "us-south", "tags": ["env:dev", "team:web"],
     "created_at": "2024-04-02T09:15:00Z", "created_by": "dev@example.com",
     "status": "ACTIVE", "failure_reason": "",
     "workspace_status_msg": {"status_code": "200", "status_msg": ""},
     "workspace_status": {"frozen": false, "locked": false},
     "template_repo": {"url": "https://git.example.com/web/webapp", "branch": "main",
                       "has_uploadedgitrepotar": false},
     "template_data": [{"id": "webapp-tmpl-0b7e", "folder": ".", "type": "terraform_v1.5",
                        "values_url": "", "values": "", "has_githubtoken": false,
                        "variablestore": [{"name": "region", "value": "us-south", "type": "string"}]}],
     "runtime_data": [{"id": "webapp-tmpl-0b7e", "engine_name": "terraform", "engine_version": "v1.5.7",
                       "state_store_url": "", "log_store_url": ""}],
     "applied_shareddata_ids": null, "updated_by": "dev@example.com",
     "updated_at": "2024-05-10T14:02:11Z", "last_health_check_at": "2024-05-11T00:00:00Z", "cart_id": ""},
    {"id": "eu-de.workspace.network-core.81d03b7e", "name": "network-core",
     "type": ["terraform_v1.4"], "description": "Shared network",
     "resource_group": "Networking", "location": "eu-de", "tags": ["env:prod"],
     "created_at": "2023-11-20T16:40:05Z", "created_by": "ops@example.com",
     "status": "INACTIVE", "failure_reason": "",
     "workspace_status": {"frozen": true, "frozen_by": "ops@example.com",
                          "frozen_at": "2024-01-08T08:00:00Z", "locked": false},
     "template_repo": {"url": "https://git.example.com/net/core", "release": "v2.3.0"},
     "template_data": [{"id": "network-tmpl-6c1d", "folder": "terraform", "type": "terraform_v1.4",
                        "values_url": "", "values": "", "has_githubtoken": true}],
     "runtime_data": [{"id": "network-tmpl-6c1d", "engine_name": "terraform", "engine_version": "v1.4.6",
                       "state_store_url": "", "log_store_url": ""}],
     "applied_shareddata_ids": ["shared-net-01"], "cart_id": ""},
    {"id": "us-east.workspace.empty-draft.c4e8f210", "name": "empty-draft",
     "type": ["terraform_v1.5"], "description": "", "resource_group": "Default",
     "location": "us-east", "tags": [], "created_at": "2024-06-01T12:00:00Z",
     "created_by": "dev@example.com", "status": "DRAFT", "failure_reason": "",
     "workspace_status": {"frozen": false, "locked": false},
     "template_repo": {"has_uploadedgitrepotar": false}, "template_data": [], "runtime_data": [],
     "applied_shareddata_ids": null, "cart_id": ""}
  ],
  "activities": {
    "us-south.workspace.webapp-dev.5f2a91c3": [
      {"action_id": "a3f0c1d2e4b5", "name": "APPLY", "status": "COMPLETED", "message": [],
       "performed_by": "dev@example.com", "performed_at": "2024-05-10T14:00:02Z",
       "templates": [{"template_id": "webapp-tmpl-0b7e", "template_type": "terraform_v1.5",
                      "start_time": "2024-05-10T14:00:03Z", "end_time": "2024-05-10T14:02:10Z",
                      "status": "COMPLETED", "message": "", "log_url": "",
                      "log_summary": {"activity_status": "COMPLETED", "time_taken": 127.4,
                                      "resources_added": 3}}],
       "terraform_commands": {"commands": null}},
      {"action_id": "9b8c7d6e5f40", "name": "PLAN", "status": "COMPLETED", "message": [],
       "performed_by": "dev@example.com", "performed_at": "2024-05-10T13:51:40Z",
       "templates": [{"template_id": "webapp-tmpl-0b7e", "template_type": "terraform_v1.5",
                      "start_time": "2024-05-10T13:51:41Z", "end_time": "2024-05-10T13:52:30Z",
                      "status": "COMPLETED", "message": "", "log_url": "",
                      "log_summary": {"activity_status": "COMPLETED", "time_taken": 49.1}}],
       "terraform_commands": {"commands": null}}
    ]
  },
  "shared_datasets": [
    {"shared_dataset_id": "shared-net-01", "version": "1.0", "update_flag": false,
     "shared_dataset_name": "network-settings", "shared_dataset_type": ["generic"],
     "description": "Addresses of the shared network", "tags": ["env:prod"],
     "resource_group": "Networking", "created_by": "ops@example.com",
     "created_at": "2023-11-20T16:00:00Z", "state": "ACTIVE", "location": "eu-de",
     "effected_workspace_ids": ["eu-de.workspace.network-core.81d03b7e"],
     "shared_dataset_data": [{"var_name": "vpc_cidr", "var_type": "string", "update_flag": false,
                              "default_value": "10.10.0.0/16", "secure": false, "hidden": false,
                              "immutable": false, "min_value": "", "max_value": "",
                              "min_value_len": "", "max_value_len": ""}]},
    {"shared_dataset_id": "shared-app-02", "version": "0.3", "update_flag": true,
     "shared_dataset_name": "app-flags", "shared_dataset_type": ["generic"],
     "description": "Feature switches", "tags": [], "resource_group": "Default",
     "created_by": "dev@example.com", "created_at": "2024-03-14T10:30:00Z", "state": "ACTIVE",
     "location": "us-south"}
  ],
  "actions": [
    {"name": "patch-web-servers", "description": "Apply the monthly patches",
     "location": "us-south", "resource_group": "Default", "tags": ["env:dev"],
     "user_state": {"state": "live", "set_by": "dev@example.com", "set_at": "2024-04-03T08:00:00Z"},
     "source": {"source_type": "GitHub", "git": {"git_repo_url": "https://git.example.com/ops/playbooks"}},
     "source_type": "GitHub", "command_parameter": "patch.yml", "inventory": "inv-web-7a1b",
     "id": "us-south.ACTION.patch-web-servers.3c9e2f10",
     "crn": "crn:v1:korvo:public:vantrel:us-south:a/4d1c7e:3c9e2f10:action:",
     "account": "4d1c7e", "created_at": "2024-04-03T07:55:12Z", "created_by": "dev@example.com",
     "updated_at": "2024-04-03T08:00:00Z", "updated_by": "dev@example.com",
     "state": {"status_code": "normal", "status_message": "Action is ready"},
     "playbook_names": ["patch.yml", "reboot.yml"]},
    {"name": "collect-facts", "description": "Gather host facts", "location": "eu-de",
     "resource_group": "Networking", "user_state": {"state": "draft"},
     "source": {"source_type": "GitHub", "git": {"git_repo_url": "https://git.example.com/ops/facts"}},
     "source_type": "GitHub", "command_parameter": "facts.yml",
     "id": "eu-de.ACTION.collect-facts.77d4a0b2", "created_at": "2024-02-01T09:00:00Z",
     "created_by": "ops@example.com", "state": {"status_code": "pending"}}
  ],
  "jobs": [
    {"command_object": "action", "command_object_id": "us-south.ACTION.patch-web-servers.3c9e2f10",
     "command_name": "ansible_playbook_run", "command_parameter": "patch.yml",
     "id": "us-south.JOB.patch-web-servers.e1f2a3b4", "name": "ACTION-patch-web-servers",
     "location": "us-south", "resource_group": "Default",
     "submitted_at": "2024-05-02T10:00:00Z", "submitted_by": "dev@example.com",
     "start_at": "2024-05-02T10:00:01Z", "end_at": "2024-05-02T10:03:30Z", "duration": "3m29s",
     "status": {"action_job_status": {"action_name": "patch-web-servers", "status_code": "job_finished",
                                      "status_message": "Playbook ran", "updated_at": "2024-05-02T10:03:30Z"}},
     "data": {"job_type": "action_job", "action_job_data": {"action_name": "patch-web-servers"}},
     "log_summary": {"job_id": "us-south.JOB.patch-web-servers.e1f2a3b4", "job_type": "action_job",
                     "action_job": {"target_count": 2, "task_count": 5, "play_count": 1,
                                    "recap": {"target": ["web-1", "web-2"], "ok": 10, "changed": 2}}},
     "updated_at": "2024-05-02T10:03:30Z"},
    {"command_object": "action", "command_object_id": "eu-de.ACTION.collect-facts.77d4a0b2",
     "command_name": "ansible_playbook_check", "id": "eu-de.JOB.collect-facts.0c0ffee1",
     "name": "ACTION-collect-facts", "location": "eu-de", "resource_group": "Networking",
     "submitted_at": "2024-05-03T07:30:00Z", "submitted_by": "ops@example.com",
     "status": {"action_job_status": {"action_name": "collect-facts", "status_code": "job_failed",
                                      "status_message": "Host unreachable"}},
     "data": {"job_type": "action_job"}}
  ],
  "inventories": [
    {"name": "web-servers", "id": "inv-web-7a1b", "description": "Web tier hosts",
     "location": "us-south", "resource_group": "Default", "created_at": "2024-04-01T12:00:00Z",
     "created_by": "dev@example.com", "inventories_ini": "[web]\nweb-1 ansible_host=10.0.0.11\nweb-2 ansible_host=10.0.0.12\n"},
    {"name": "dynamic-db", "id": "inv-db-2c3d", "location": "eu-de", "resource_group": "Networking",
     "created_at": "2024-04-05T12:00:00Z", "created_by": "ops@example.com",
     "resource_queries": ["rq-db-servers-11aa"]}
  ],
  "resource_queries": [
    {"type": "vsi", "name": "db-servers", "id": "rq-db-servers-11aa",
     "created_at": "2024-04-05T11:00:00Z", "created_by": "ops@example.com",
     "queries": [{"query_type": "workspaces",
                  "query_condition": [{"name": "workspace-id", "value": "eu-de.workspace.network-core.81d03b7e"},
                                      {"name": "resource-name", "value": "db_*"}],
                  "query_select": ["ip", "name"]}]}
  ],
  "kms_settings": [
    {"location": "us-south", "encryption_scheme": "byok", "resource_group": "Default",
     "primary_crk": {"kms_name": "vantrel-keys", "kms_private_endpoint": "https://private.us-south.kms.example.com",
                     "key_crn": "crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d:key:0f1e2d3c"}}
  ],
  "kms_instances": [
    {"location": "us-south", "encryption_scheme": "byok", "resource_group": "Default",
     "kms_crn": "crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d::", "kms_name": "vantrel-keys",
     "kms_private_endpoint": "https://private.us-south.kms.example.com",
     "kms_public_endpoint": "https://us-south.kms.example.com",
     "keys": [{"name": "root-key-1", "crn": "crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d:key:0f1e2d3c"},
              {"name": "root-key-2", "crn": "crn:v1:korvo:public:kms:us-south:a/4d1c7e:9a8b7c6d:key:4b5a6978"}]}
  ],
  "version": {"commitsha": "3f1c2ab9", "builddate": "2024-05-01T00:00:00Z", "buildno": "1024",
              "terraform_version": "1.5.7", "terraform_provider_version": "1.65.0",
              "helm_version": "3.14.0", "helm_provider_version": "2.12.1",
              "supported_template_types": [
                {"template_name": "terraform_v1.5", "ansible": "2.15.4", "korvo_cloud_provider": "1.65.0",
                 "helm_provider": "2.12.1", "kubernetes_provider": "2.27.0"}]}
})json";

}  // namespace

// The literal is parsed again on every call, so each Service gets its own independent copy, and
// changes in one service never reach another.
support::json::Value SeedState() {
  // The literal is checked by the tests; a broken one would start an empty service.
  auto seed = support::json::Parse(kSeed);
  // If parsing fails, the result is an empty object, and State then falls back to an empty list or
  // object for every collection.
  return seed ? *seed : support::json::Value::object();
}

}  // namespace standin
