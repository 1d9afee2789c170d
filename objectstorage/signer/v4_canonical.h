// The canonical request of Signature Version 4: the signing context of one signing, the
// hoisting split, the canonical header lines with the signed-header list, the canonical query
// and URI, and the canonical string that joins them. None of these steps fails.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objectstorage/credentials.h"
#include "objectstorage/http.h"
#include "objectstorage/request.h"
#include "objectstorage/signer/v4_rules.h"

namespace objectstorage::v4 {

// Query name to its values, names in byte order.
using QueryTable = std::map<std::string, std::vector<std::string>>;

// One signing operation's inputs and intermediate texts.
struct signingCtx {
  std::string ServiceName;
  std::string Region;
  HttpRequest* Request = nullptr;  // the request being signed; the caller keeps it alive
  std::shared_ptr<Reader> Body;
  QueryTable Query;
  TimePoint Time{};
  Duration ExpireTime{};
  Header SignedHeaderVals;  // lower-case name -> values; empty until a header is signed
  bool DisableURIPathEscaping = false;
  Value credValues;
  bool isPresign = false;
  bool unsignedPayload = false;
  std::string bodyDigest;
  std::string signedHeaders;
  std::string canonicalHeaders;
  std::string canonicalString;
  std::string credentialString;
  std::string stringToSign;
  std::string signature;
};

// Splits a header table: entries whose name the rule accepts go whole into the query table,
// the others into the returned header table. The given table is not changed.
std::pair<QueryTable, Header> buildQuery(const rule& r, const Header& header);

// Fills SignedHeaderVals, signedHeaders and canonicalHeaders from the headers the rule accepts
// (the host line always comes first in the list and never from the table); in presigning also
// the query value "X-Amz-SignedHeaders".
void buildCanonicalHeaders(signingCtx& ctx, const rule& r, const Header& header);

// Cleans each text in place: spaces (only) trimmed at both ends, inner runs made one space.
void stripExcessSpaces(std::vector<std::string>& texts);

// Writes the encoded Query into the request URL's raw query and fills canonicalString; needs
// canonicalHeaders, signedHeaders and bodyDigest.
void buildCanonicalString(signingCtx& ctx);

// The canonical URI before escaping: the path that the request line carries ("/" when empty).
std::string getURIPath(const core::Url& url);

// The canonical query: names in byte order, one pair per value, %20 for a space. With
// `redact`, the values of the session token, the signature and the customer keys are left out.
std::string encodeCanonicalQuery(const QueryTable& query, bool redact = false);

// The canonical string with the values of secret headers and query parameters left out, for
// the debug message; the same text as canonicalString otherwise.
std::string redactedCanonicalString(const signingCtx& ctx);

// True for the query names whose values never reach a log.
bool isSecretQueryName(std::string_view name);

}  // namespace objectstorage::v4
