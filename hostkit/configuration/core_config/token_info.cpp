/*
 * Reads the claims of a stored access token without checking it. decodeAccessToken takes the
 * second dot-separated part, and restorePadding and base64Decode turn that unpadded base64url into
 * JSON bytes. DecodeClaims decodes those bytes into a wire struct whose JsonFields table maps
 * claim names to members. NewIAMTokenInfo and NewUAATokenInfo then move the wire members into the
 * public records. Any failure on that path gives a default record, never a partly filled one.
 */
#include "hostkit/configuration/core_config/token_info.h"

#include <vector>

#include "hostkit/common/types/unix_time.h"
#include "support/json.h"
#include "support/strings.h"

namespace hostkit::core_config {
namespace {

namespace json = support::json;

// The claims as they travel; times are whole Unix seconds (a fraction or exponent fails) and
// stay zero when the claim is missing.
struct AccountsWire {
  std::string bss, jxo;
  bool valid = false;
  // Maps each JSON key to a member; the tests show keys match regardless of case, and keys not
  // listed are skipped.
  static constexpr auto JsonFields() {
    return json::Fields("AccountsInfo", json::Field("bss", &AccountsWire::bss),
                        json::Field("jxo", &AccountsWire::jxo),
                        json::Field("valid", &AccountsWire::valid));
  }
};

struct IAMWire {
  std::string iam_id, id, realmid, identifier, given_name, family_name, name, email;
  // A token whose account claim is not an object fails the whole decode, as the tests show.
  AccountsWire account;
  std::string sub, sub_type, iss, grant_type, scope;
  types::UnixTime exp, iat;
  static constexpr auto JsonFields() {
    return json::Fields(
        "IAMTokenInfo", json::Field("iam_id", &IAMWire::iam_id), json::Field("id", &IAMWire::id),
        json::Field("realmid", &IAMWire::realmid), json::Field("identifier", &IAMWire::identifier),
        json::Field("given_name", &IAMWire::given_name),
        json::Field("family_name", &IAMWire::family_name), json::Field("name", &IAMWire::name),
        json::Field("email", &IAMWire::email), json::Field("account", &IAMWire::account),
        json::Field("sub", &IAMWire::sub), json::Field("sub_type", &IAMWire::sub_type),
        json::Field("iss", &IAMWire::iss), json::Field("grant_type", &IAMWire::grant_type),
        json::Field("scope", &IAMWire::scope), json::Field("exp", &IAMWire::exp),
        json::Field("iat", &IAMWire::iat));
  }
};

// Only these four claims are read from a UAA token; identity-only claims such as iat or account
// are not looked at.
struct UAAWire {
  std::string user_name, email, user_id;
  types::UnixTime exp;
  static constexpr auto JsonFields() {
    return json::Fields("UAATokenInfo", json::Field("user_name", &UAAWire::user_name),
                        json::Field("email", &UAAWire::email),
                        json::Field("user_id", &UAAWire::user_id),
                        json::Field("exp", &UAAWire::exp));
  }
};

// Decodes the token's claims into the wire record; false on any failure.
template <class Wire>
bool DecodeClaims(std::string_view token, Wire& out) {
  auto bytes = decodeAccessToken(token);
  // A token with fewer than three parts yields empty bytes and no error; those bytes then give an
  // empty record whatever Decode makes of them.
  if (!bytes) return false;
  // json::Decode returns an error value, so success is its negation; callers drop the partly
  // filled wire record on failure.
  return !json::Decode(*bytes, out);
}

}  // namespace

std::string restorePadding(std::string_view text) {
  std::string out(text);
  // Base64 works in groups of four: a tail of two or three characters gets the two or one "=" it
  // lacks, e.g. "ab" becomes "ab==". A remainder of one, which no encoder produces, is left as it
  // is so the decode fails.
  switch (text.size() % 4) {
    case 2:
      out += "==";
      break;
    case 3:
      out += "=";
      break;
    default:
      break;
  }
  return out;
}

support::Result<std::string> base64Decode(std::string_view text) {
  // The URL-safe alphabet with padding required: "+" and "/" from the standard alphabet fail, as
  // does an unrepairable length.
  auto decoded = support::Base64Decode(restorePadding(text), /*url=*/true, /*pad=*/true);
  if (!decoded) return support::Fail("illegal base64 data in token");
  return std::move(*decoded);
}

support::Result<std::string> decodeAccessToken(std::string_view token) {
  std::vector<std::string> parts = support::Split(token, ".");
  // A prefix such as "Bearer " ends up in the ignored first part, and parts after the third are
  // ignored too.
  if (parts.size() > 2) return base64Decode(parts[1]);
  return std::string();
}

IAMTokenInfo NewIAMTokenInfo(std::string_view token) {
  IAMWire w;
  // On failure every string stays empty, Valid false and both times zero.
  if (!DecodeClaims(token, w)) return {};
  IAMTokenInfo info;
  info.IAMID = std::move(w.iam_id);
  info.ID = std::move(w.id);
  info.RealmID = std::move(w.realmid);
  info.Identifier = std::move(w.identifier);
  info.Firstname = std::move(w.given_name);
  info.Lastname = std::move(w.family_name);
  info.Fullname = std::move(w.name);
  info.UserEmail = std::move(w.email);
  // Brace order follows AccountsInfo: AccountID, JXOAccountID, Valid.
  info.Accounts = {std::move(w.account.bss), std::move(w.account.jxo), w.account.valid};
  info.Subject = std::move(w.sub);
  info.SubjectType = std::move(w.sub_type);
  info.Issuer = std::move(w.iss);
  info.GrantType = std::move(w.grant_type);
  info.Scope = std::move(w.scope);
  info.Expiry = w.exp.Time();
  info.IssueAt = w.iat.Time();
  return info;
}

UAATokenInfo NewUAATokenInfo(std::string_view token) {
  UAAWire w;
  if (!DecodeClaims(token, w)) return {};
  // Brace order follows UAATokenInfo: Username, Email, UserGUID, Expiry.
  return {std::move(w.user_name), std::move(w.email), std::move(w.user_id), w.exp.Time()};
}

}  // namespace hostkit::core_config
