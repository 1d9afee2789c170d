/*
 * Builds the pieces of the Signature Version 4 canonical request on a signingCtx.
 * buildCanonicalHeaders fills the signed-header values, the sorted signed-header list and the
 * canonical header lines. buildCanonicalString then encodes ctx.Query into the request URL's raw
 * query and joins the method, URI, query, header lines, list and body digest.
 * redactedCanonicalString rebuilds the same text with secret header and query values left empty.
 * buildCanonicalString needs canonicalHeaders, signedHeaders and bodyDigest set first.
 */
#include "objectstorage/signer/v4_canonical.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "objectstorage/signer/path_escape.h"
#include "support/strings.h"

namespace objectstorage::v4 {

namespace {

using namespace std::string_view_literals;

// Header lines (lower-case names) and query names whose values are secrets.
constexpr std::array kSecretHeaderNames = {
    "authorization"sv, "x-amz-security-token"sv, "x-amz-server-side-encryption-customer-key"sv,
    "x-amz-copy-source-server-side-encryption-customer-key"sv};
// Query names are matched case-insensitively in isSecretQueryName; header names are matched
// exactly, against lower-cased signed names.
constexpr std::array kSecretQueryNames = {
    "X-Amz-Security-Token"sv, "X-Amz-Signature"sv, "X-Amz-Server-Side-Encryption-Customer-Key"sv,
    "X-Amz-Copy-Source-Server-Side-Encryption-Customer-Key"sv};

// Lower-cases ASCII only: every byte outside A-Z passes through unchanged, whatever the locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// One cleaned line per signed name, in the order given.
std::vector<std::string> HeaderLines(const signingCtx& ctx, const std::vector<std::string>& names,
                                     bool redact) {
  std::vector<std::string> lines;
  lines.reserve(names.size());
  for (const auto& name : names) {
    // The host line comes from Request->Host, or from the URL host when Host is empty, and never
    // from SignedHeaderVals.
    if (name == "host") {
      lines.push_back("host:" +
                      (ctx.Request->Host.empty() ? UrlHost(ctx.Request->URL) : ctx.Request->Host));
    } else if (redact && std::find(kSecretHeaderNames.begin(), kSecretHeaderNames.end(), name) !=
                             kSecretHeaderNames.end()) {
      // A redacted line keeps its name and colon, so the redacted text has the same lines in the
      // same order.
      lines.push_back(name + ":");
    } else {
      // A signed name with no stored values gives "name:"; several values are joined by commas, so
      // {"a","b"} gives "name:a,b".
      auto it = ctx.SignedHeaderVals.find(name);
      lines.push_back(
          name + ":" +
          (it == ctx.SignedHeaderVals.end() ? std::string() : support::Join(it->second, ",")));
    }
  }
  // Works on whole lines, name included, so "x:  a   b " becomes "x: a b".
  stripExcessSpaces(lines);
  return lines;
}

std::string CanonicalURI(const signingCtx& ctx) {
  std::string uri = getURIPath(ctx.Request->URL);
  // With escaping, "/a b" becomes "/a%20b" and every "/" is kept.
  return ctx.DisableURIPathEscaping ? uri : EscapePath(uri, false);
}

std::string JoinCanonical(const signingCtx& ctx, std::string_view query,
                          const std::string& headers) {
  std::string out = ctx.Request->Method;
  out += '\n';
  out += CanonicalURI(ctx);
  out += '\n';
  out += query;
  out += '\n';
  // The header lines carry no trailing newline, so "\n\n" ends the last line and also leaves the
  // empty line before the signed-header list.
  out += headers;
  out += "\n\n";
  out += ctx.signedHeaders;
  out += '\n';
  out += ctx.bodyDigest;
  return out;
}

}  // namespace

bool isSecretQueryName(std::string_view name) {
  return std::any_of(kSecretQueryNames.begin(), kSecretQueryNames.end(),
                     [&](std::string_view s) { return support::EqualFold(name, s); });
}

std::pair<QueryTable, Header> buildQuery(const rule& r, const Header& header) {
  std::pair<QueryTable, Header> out;
  for (const auto& [name, values] : header)
    (r.IsValid(name) ? out.first : out.second)[name] = values;
  return out;
}

void buildCanonicalHeaders(signingCtx& ctx, const rule& r, const Header& header) {
  // "host" is seeded first, but after sorting its place follows byte order, giving for example
  // "content-type;host;x-amz-date".
  std::vector<std::string> names = {"host"};
  for (const auto& [name, values] : header) {
    if (!r.IsValid(name)) continue;
    std::string lower = Lower(name);
    // Names that differ only in case, such as "X-Foo" and "x-foo", lower to one key: the later
    // values are appended and the name is listed once.
    if (auto it = ctx.SignedHeaderVals.find(lower); it != ctx.SignedHeaderVals.end()) {
      it->second.insert(it->second.end(), values.begin(), values.end());
      continue;
    }
    names.push_back(lower);
    ctx.SignedHeaderVals[lower] = values;
  }
  std::sort(names.begin(), names.end());
  ctx.signedHeaders = support::Join(names, ";");
  // In presigning the list also travels in the query, so it must be set before
  // buildCanonicalString encodes Query.
  if (ctx.isPresign) ctx.Query["X-Amz-SignedHeaders"] = {ctx.signedHeaders};
  ctx.canonicalHeaders = support::Join(HeaderLines(ctx, names, false), "\n");
}

void stripExcessSpaces(std::vector<std::string>& texts) {
  for (auto& text : texts) {
    size_t end = text.find_last_not_of(' ');
    // An empty text, or one made only of spaces, becomes empty.
    if (end == std::string::npos) {
      text.clear();
      continue;
    }
    size_t begin = text.find_first_not_of(' ');
    std::string_view trimmed = std::string_view(text).substr(begin, end - begin + 1);
    // Fast path: when there is no double space, trimming is all that is needed.
    if (trimmed.find("  ") == std::string_view::npos) {
      text = std::string(trimmed);
      continue;
    }
    std::string out;
    out.reserve(trimmed.size());
    for (char c : trimmed)
      if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    text = std::move(out);
  }
}

std::string encodeCanonicalQuery(const QueryTable& query, bool redact) {
  std::string out;
  for (const auto& [name, values] : query) {
    // Names and values are escaped with "/" as %2F. A name with values {"a","b"} gives "k=a&k=b",
    // and a name with no values adds nothing.
    std::string key = EscapePath(name, true);
    bool secret = redact && isSecretQueryName(name);
    for (const auto& v : values) {
      if (!out.empty()) out += '&';
      out += key;
      out += '=';
      // A redacted secret keeps "name=" with an empty value.
      if (!secret) out += EscapePath(v, true);
    }
  }
  return out;
}

void buildCanonicalString(signingCtx& ctx) {
  // Overwrites the request's query with the canonical encoding, so the query that is sent and the
  // query that is signed are the same text.
  ctx.Request->URL.raw_query = encodeCanonicalQuery(ctx.Query);
  ctx.canonicalString = JoinCanonical(ctx, ctx.Request->URL.raw_query, ctx.canonicalHeaders);
}

std::string redactedCanonicalString(const signingCtx& ctx) {
  // Rebuilds the header lines from the signed-header list, because the stored canonicalHeaders
  // holds the secret values.
  auto names = support::Split(ctx.signedHeaders, ";");
  return JoinCanonical(ctx, encodeCanonicalQuery(ctx.Query, true),
                       support::Join(HeaderLines(ctx, names, true), "\n"));
}

std::string getURIPath(const core::Url& url) {
  std::string uri;
  if (!url.opaque.empty()) {
    // Read as //host/path; a shorter opaque part names no path.
    auto pieces = support::Split(url.opaque, "/");
    if (pieces.size() > 3)
      uri = "/" + support::Join(std::vector<std::string>(pieces.begin() + 3, pieces.end()), "/");
  } else {
    uri = url.path;
  }
  return uri.empty() ? "/" : uri;
}

}  // namespace objectstorage::v4
