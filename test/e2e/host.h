// What the end-to-end tests hand the program: host configurations of a logged-in user with
// an unsigned access token of a chosen lifetime, and the stand-in services' answers.
#pragma once

#include <cstdint>
#include <string>

#include "support/json.h"
#include "test/harness/recording_server.h"

namespace e2e {

// An unsigned JSON Web Token whose "exp" claim is the given Unix time.
std::string Jwt(int64_t exp);
// The current Unix time.
int64_t Now();

// A host configuration ("config.json") of a user logged in with "Bearer <token>" expiring
// seconds_left from now, the refresh token "refresh-1", on the production cloud in us-south.
support::json::Value LoggedInConfig(int64_t seconds_left, const std::string& locale = "en_US");

// Answers log as the log of each road to one: the workspace ws-1's last activity (its template
// tpl-1), its activity act-1, and the job job-1.
void ServeLogs(testing_support::RecordingServer& service, const std::string& log);

// The service's answer to GET /v1/version.
extern const char kVersionAnswer[];

}  // namespace e2e
