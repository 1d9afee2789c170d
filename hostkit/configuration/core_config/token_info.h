// The claims read from a stored access token (the middle part of a JSON Web Token) without
// checking its signature or expiry. Every malformed token gives the empty record.
#pragma once

#include <string>
#include <string_view>

#include "support/error.h"
#include "support/time.h"

namespace hostkit::core_config {

struct AccountsInfo {
  std::string AccountID;     // "bss"
  std::string JXOAccountID;  // "jxo"
  bool Valid = false;        // "valid"
};

// The claims of an identity-service access token.
struct IAMTokenInfo {
  std::string IAMID;
  std::string ID;
  std::string RealmID;
  std::string Identifier;
  std::string Firstname;
  std::string Lastname;
  std::string Fullname;
  std::string UserEmail;
  AccountsInfo Accounts;
  std::string Subject;
  std::string SubjectType;
  std::string Issuer;
  std::string GrantType;
  std::string Scope;
  support::Time Expiry;   // zero when the claim is missing
  support::Time IssueAt;  // zero when the claim is missing
};

// The claims of a UAA access token.
struct UAATokenInfo {
  std::string Username;
  std::string Email;
  std::string UserGUID;
  support::Time Expiry;
};

IAMTokenInfo NewIAMTokenInfo(std::string_view token);
UAATokenInfo NewUAATokenInfo(std::string_view token);

// The claims' JSON bytes: the second "."-separated part, base64url-decoded; no bytes and no
// error when the token has fewer than three parts.
support::Result<std::string> decodeAccessToken(std::string_view token);
support::Result<std::string> base64Decode(std::string_view text);
std::string restorePadding(std::string_view text);

}  // namespace hostkit::core_config
