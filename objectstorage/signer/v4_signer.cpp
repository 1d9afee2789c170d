/*
 * Signs or presigns an HTTP request with Signature Version 4: Sign, Presign and the SDK handler
 * all go through signWithBody, which fills one signingCtx and passes it through a fixed sequence
 * of steps. The query is parsed and value-sorted, a prior signing is detected and its values
 * removed, credentials are fetched and the token placed; build then sets the time, scope and body
 * digest, hoists headers when presigning, builds the canonical string, string to sign and
 * signature, and attaches the result as a query value or an Authorization header. Each step reads
 * context fields that earlier ones set.
 */
#include "objectstorage/signer/v4_signer.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <typeinfo>

#include "objectstorage/credentials.h"
#include "objectstorage/offset_reader.h"
#include "objectstorage/signer/credential_fetch.h"
#include "objectstorage/signer/v4_canonical.h"
#include "objectstorage/signer/v4_keys.h"
#include "support/crypto.h"
#include "support/fmt.h"
#include "support/strings.h"

namespace objectstorage::v4 {

namespace {

using namespace std::string_view_literals;

// The query values of a presigning, removed before presigning a request again.
constexpr std::array kPresignNames = {
    "X-Amz-Algorithm"sv, "X-Amz-Signature"sv,  "X-Amz-Security-Token"sv, "X-Amz-Date"sv,
    "X-Amz-Expires"sv,   "X-Amz-Credential"sv, "X-Amz-SignedHeaders"sv};
// Banner pads a title with dashes up to this width: "---[ STRING TO SIGN ]" has 21 characters and
// gets 32.
constexpr size_t kBannerWidth = 53;

// Pairs split at "&" or ";", name and value at the first "="; a pair that does not decode is
// left out.
QueryTable ParseQuery(std::string_view raw) {
  QueryTable q;
  while (!raw.empty()) {
    size_t cut = raw.find_first_of("&;");
    std::string_view pair = raw.substr(0, cut);
    raw = cut == std::string_view::npos ? std::string_view() : raw.substr(cut + 1);
    if (pair.empty()) continue;
    // A pair without '=' gives its whole text as the name and an empty value: "a=1;b" yields a:
    // "1" and b: "".
    size_t eq = pair.find('=');
    auto name = support::QueryUnescape(pair.substr(0, eq));
    auto value = support::QueryUnescape(eq == std::string_view::npos ? std::string_view()
                                                                     : pair.substr(eq + 1));
    if (!name || !value) continue;
    q[*name].push_back(std::move(*value));
  }
  return q;
}

// The standard form encoding (a space as "+"), names in byte order.
std::string FormEncode(const QueryTable& q) {
  std::string out;
  // Each value becomes its own pair, and '&' goes only between pairs, so an empty table gives an
  // empty string.
  for (const auto& [name, values] : q)
    for (const auto& v : values) {
      if (!out.empty()) out += '&';
      out += support::QueryEscape(name) + "=" + support::QueryEscape(v);
    }
  return out;
}

std::string First(const QueryTable& q, std::string_view name) {
  auto it = q.find(std::string(name));
  return it == q.end() || it->second.empty() ? std::string() : it->second.front();
}

// Names the stream that cannot seek, not the views over it (offset reader, wrapper).
std::string TypeName(const Reader& body) {
  const Reader* r = &body;
  // At most one offset reader and then one wrapper are peeled off, in that order, so the message
  // names the payload's type.
  if (auto* o = dynamic_cast<const OffsetReader*>(r); o && o->payload()) r = o->payload().get();
  if (auto* w = dynamic_cast<const ReaderSeekerCloser*>(r); w && w->wrapped())
    r = w->wrapped().get();
  const char* mangled = typeid(*r).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  // Falls back to the mangled name when demangling fails.
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

bool isRequestSigned(const signingCtx& ctx) {
  // A presigned request counts as signed by its query signature; any other by an Authorization
  // header.
  if (ctx.isPresign && !First(ctx.Query, "X-Amz-Signature").empty()) return true;
  return !GetHeader(ctx.Request->Header, "Authorization").empty();
}

void handlePresignRemoval(signingCtx& ctx) {
  if (!ctx.isPresign) return;
  // Only the presigning values go; other names survive, and the raw query is re-encoded from what
  // is left.
  for (auto name : kPresignNames) ctx.Query.erase(std::string(name));
  ctx.Request->URL.raw_query = FormEncode(ctx.Query);
}

void assignAmzQueryValues(signingCtx& ctx) {
  const std::string& token = ctx.credValues.SessionToken;
  if (ctx.isPresign) {
    // A token left from an earlier presigning is removed when the current credentials have none.
    ctx.Query["X-Amz-Algorithm"] = {std::string(kAlgorithm)};
    if (token.empty())
      ctx.Query.erase("X-Amz-Security-Token");
    else
      ctx.Query["X-Amz-Security-Token"] = {token};
    return;
  }
  // Set before build, so the token header ends up among the signed headers.
  if (!token.empty()) SetHeader(ctx.Request->Header, "X-Amz-Security-Token", token);
}

void buildTime(signingCtx& ctx) {
  if (ctx.isPresign) {
    ctx.Query["X-Amz-Date"] = {formatTime(ctx.Time)};
    // Whole seconds, truncated toward zero.
    ctx.Query["X-Amz-Expires"] = {
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ctx.ExpireTime).count())};
  } else {
    SetHeader(ctx.Request->Header, "X-Amz-Date", formatTime(ctx.Time));
  }
}

std::string buildSigningScope(std::string_view region, std::string_view service, TimePoint t) {
  return formatShortTime(t) + "/" + std::string(region) + "/" + std::string(service) +
         "/aws4_request";
}

void buildCredentialString(signingCtx& ctx) {
  // The scope reads date/region/service/aws4_request; presigning puts the access key ID and a '/'
  // in front of it.
  ctx.credentialString = buildSigningScope(ctx.Region, ctx.ServiceName, ctx.Time);
  if (ctx.isPresign)
    ctx.Query["X-Amz-Credential"] = {ctx.credValues.AccessKeyID + "/" + ctx.credentialString};
}

// The hex SHA-256 of what is left of the body, read from its current position, which is
// restored afterwards. Read failures end the hash quietly: it covers what was read.
support::Result<std::string> makeSha256Reader(Reader& body) {
  // Throws std::bad_cast for a body that is not a Seeker; buildBodyDigest calls this only after
  // IsReaderSeekable.
  auto& seeker = dynamic_cast<Seeker&>(body);
  // Seeking zero bytes from the current position reports where reading starts, so that position,
  // not the stream's start, is restored.
  auto start = seeker.Seek(0, SeekCurrent);
  if (!start) return support::Fail(start.error());
  auto remaining = SeekerLen(body);

  support::crypto::Digest md = support::crypto::Digest::SHA256();
  char buf[32 * 1024];
  // With a known length exactly that many bytes are read, otherwise (-1) until a zero-byte read or
  // an error; 70000 bytes left are read as 32768, 32768 and 4464.
  int64_t left = remaining ? *remaining : -1;
  while (left != 0) {
    size_t want = left < 0 ? sizeof buf : static_cast<size_t>(std::min<int64_t>(left, sizeof buf));
    ReadResult got = body.Read(std::span<char>(buf, want));
    md.Update(std::string_view(buf, got.n));
    if (left > 0) left -= static_cast<int64_t>(got.n);
    if (got.err || got.n == 0) break;
  }
  const std::string digest = md.Final();

  // Restoring the position lets the same body be sent after hashing.
  if (auto back = seeker.Seek(*start, SeekStart); !back) return support::Fail(back.error());
  return support::HexEncode(digest);
}

support::Error buildBodyDigest(signingCtx& ctx) {
  // A digest header already present is used as it is, neither recomputed nor checked.
  std::string hash = GetHeader(ctx.Request->Header, "X-Amz-Content-Sha256");
  if (hash.empty()) {
    // The header is added for unsigned payloads and for s3 and glacier; other services sign the
    // digest without sending it, so "iam" with a seekable body hashes but sets no header.
    bool include = ctx.unsignedPayload || ctx.ServiceName == "s3" || ctx.ServiceName == "glacier";
    bool s3_presign = ctx.isPresign && ctx.ServiceName == "s3";
    // Presigning for s3 always uses the unsigned-payload value and never sets the header.
    if (ctx.unsignedPayload || s3_presign) {
      hash = kUnsignedPayload;
      include = !s3_presign;
    } else if (!ctx.Body) {
      hash = kEmptyStringSHA256;
    } else if (!IsReaderSeekable(ctx.Body.get())) {
      // An unseekable body cannot be hashed and rewound for sending, so signing stops with an
      // error naming its type.
      return support::Errorf("cannot use unseekable request body %s, for signed request with body",
                             TypeName(*ctx.Body));
    } else {
      auto sum = makeSha256Reader(*ctx.Body);
      if (!sum) return sum.error();
      hash = std::move(*sum);
    }
    if (include) SetHeader(ctx.Request->Header, "X-Amz-Content-Sha256", hash);
  }
  ctx.bodyDigest = std::move(hash);
  return {};
}

void buildStringToSign(signingCtx& ctx) {
  ctx.stringToSign = std::string(kAlgorithm) + "\n" + formatTime(ctx.Time) + "\n" +
                     ctx.credentialString + "\n" +
                     support::HexEncode(hashSHA256(ctx.canonicalString));
}

void buildSignature(signingCtx& ctx) {
  std::string key =
      deriveSigningKey(ctx.Region, ctx.ServiceName, ctx.credValues.SecretAccessKey, ctx.Time);
  ctx.signature = support::HexEncode(hmacSHA256(key, ctx.stringToSign));
}

support::Error build(signingCtx& ctx, bool disable_header_hoisting) {
  // Time, scope and digest come first because they add the query values and headers the canonical
  // string must cover.
  buildTime(ctx);
  buildCredentialString(ctx);
  if (auto err = buildBodyDigest(ctx)) return err;

  const Header* unsigned_headers = &ctx.Request->Header;
  Header remaining;
  if (ctx.isPresign && !disable_header_hoisting) {
    // The request's own headers stay as they are; hoisted values only enter the query table,
    // replacing any under the same name, and the leftover copy is signed as headers.
    auto [hoisted, rest] = buildQuery(allowedQueryHoisting, ctx.Request->Header);
    for (auto& [name, values] : hoisted) ctx.Query[name] = std::move(values);
    remaining = std::move(rest);
    unsigned_headers = &remaining;
  }
  buildCanonicalHeaders(ctx, ignoredHeaders, *unsigned_headers);
  buildCanonicalString(ctx);
  buildStringToSign(ctx);
  buildSignature(ctx);

  if (ctx.isPresign) {
    // Appended after the canonical string was built, so the signature is outside what it signs;
    // the query is not empty here, as X-Amz-Algorithm was set.
    ctx.Request->URL.raw_query += "&X-Amz-Signature=" + ctx.signature;
  } else {
    // Replaces any Authorization from an earlier signing; the header itself is one of the ignored
    // names, so it is never signed.
    SetHeader(ctx.Request->Header, "Authorization",
              std::string(kAlgorithm) + " Credential=" + ctx.credValues.AccessKeyID + "/" +
                  ctx.credentialString + ", SignedHeaders=" + ctx.signedHeaders +
                  ", Signature=" + ctx.signature);
  }
  return {};
}

// The raw query with the values of secret parameters left out.
std::string RedactRawQuery(std::string_view raw) {
  std::string out;
  for (const auto& pair : support::Split(raw, "&")) {
    if (!out.empty()) out += '&';
    size_t eq = pair.find('=');
    std::string name = pair.substr(0, eq);
    // The name is checked decoded, or raw when it does not decode; a secret keeps "name=" without
    // its value, and a pair without '=' is copied as it is.
    if (eq != std::string::npos && isSecretQueryName(support::QueryUnescape(name).value_or(name)))
      out += name + "=";
    else
      out += pair;
  }
  return out;
}

std::string Banner(std::string_view title) {
  return std::string(title) + std::string(kBannerWidth - title.size(), '-');
}

// Secrets (session token, customer keys, signature) appear by name only.
void logSigningInfo(const signingCtx& ctx, Logger& logger) {
  std::string msg = "DEBUG: Request Signature:\n";
  msg += Banner("---[ CANONICAL STRING  ]") + "\n" + redactedCanonicalString(ctx) + "\n";
  msg += Banner("---[ STRING TO SIGN ]") + "\n" + ctx.stringToSign + "\n";
  // Only a presigning puts signing values into the URL, so only then is the URL logged, from a
  // copy with secret values redacted.
  if (ctx.isPresign) {
    core::Url url = ctx.Request->URL;
    url.raw_query = RedactRawQuery(url.raw_query);
    msg += Banner("---[ SIGNED URL ]") + "\n" + url.String() + "\n";
  }
  msg += std::string(kBannerWidth, '-');
  logger.Log(std::move(msg));
}

support::Result<Header> signWithBody(const Signer& v4, HttpRequest& r, std::shared_ptr<Reader> body,
                                     std::string_view service, std::string_view region,
                                     Duration expire_time, bool is_presign, TimePoint sign_time) {
  std::function<TimePoint()> now = v4.currentTimeFn;
  // The clock is read only when the request was signed before; a first signing uses sign_time as
  // given.
  if (!now) now = [] { return std::chrono::system_clock::now(); };

  signingCtx ctx;
  ctx.Request = &r;
  ctx.Body = std::move(body);
  // Pairs that fail to decode are left out of the table and so out of the signature.
  ctx.Query = ParseQuery(r.URL.raw_query);
  ctx.Time = sign_time;
  ctx.ExpireTime = expire_time;
  ctx.isPresign = is_presign;
  ctx.ServiceName = service;
  ctx.Region = region;
  ctx.DisableURIPathEscaping = v4.DisableURIPathEscaping;
  ctx.unsignedPayload = v4.UnsignedPayload;
  // The canonical builder keeps values in the order given, so each name's values are sorted here.
  for (auto& [name, values] : ctx.Query) std::sort(values.begin(), values.end());

  // A re-signing takes a fresh time and drops the old presigning values so they are not signed
  // again.
  if (isRequestSigned(ctx)) {
    ctx.Time = now();
    handlePresignRemoval(ctx);
  }

  // A credential failure ends signing before any date, token or signature is written.
  auto [value, err] = FetchCredentials(v4.Credentials, r.Ctx);
  if (err) return support::Fail(err);
  ctx.credValues = std::move(value);

  SanitizeHostForHeader(r);
  assignAmzQueryValues(ctx);
  if (auto build_err = build(ctx, v4.DisableHeaderHoisting)) return support::Fail(build_err);

  // A plain signing makes the request send the hashed body, wrapped when it is not a Closer;
  // presigning and a disabled overwrite leave the request's body alone.
  if (!v4.DisableRequestBodyOverwrite && !ctx.isPresign) {
    if (!ctx.Body)
      r.Body = nullptr;
    else if (dynamic_cast<Closer*>(ctx.Body.get()))
      r.Body = ctx.Body;
    else
      r.Body = std::make_shared<ReaderSeekerCloser>(ctx.Body);
  }

  // Every bit of LogDebugWithSigning must be set in Debug, and a logger must be present.
  if ((v4.Debug & LogDebugWithSigning) == LogDebugWithSigning && v4.Logger)
    logSigningInfo(ctx, *v4.Logger);
  return std::move(ctx.SignedHeaderVals);
}

}  // namespace

support::Result<Header> Signer::Sign(HttpRequest& r, std::shared_ptr<Reader> body,
                                     std::string_view service, std::string_view region,
                                     TimePoint sign_time) const {
  return signWithBody(*this, r, std::move(body), service, region, Duration::zero(), false,
                      sign_time);
}

support::Result<Header> Signer::Presign(HttpRequest& r, std::shared_ptr<Reader> body,
                                        std::string_view service, std::string_view region,
                                        Duration expire_time, TimePoint sign_time) const {
  return signWithBody(*this, r, std::move(body), service, region, expire_time, true, sign_time);
}

Signer NewSigner(std::shared_ptr<objectstorage::Credentials> credentials,
                 const std::vector<SignerOption>& options) {
  Signer s;
  s.Credentials = std::move(credentials);
  // Options run in order, so a later one overrides what an earlier one set.
  for (const auto& opt : options) opt(s);
  return s;
}

void SignSDKRequest(Request& r) {
  SignSDKRequestWithCurrentTime(r, [] { return std::chrono::system_clock::now(); });
}

void SignSDKRequestWithCurrentTime(Request& r, const std::function<TimePoint()>& now,
                                   const std::vector<SignerOption>& options) {
  // Anonymous credentials leave the request unsigned and set no error.
  if (r.Config.Credentials == AnonymousCredentials()) return;
  std::string region = r.ClientInfo.SigningRegion.empty() ? StringValue(r.Config.Region)
                                                          : r.ClientInfo.SigningRegion;
  std::string name =
      r.ClientInfo.SigningName.empty() ? r.ClientInfo.ServiceName : r.ClientInfo.SigningName;

  std::vector<SignerOption> all;
  all.reserve(options.size() + 1);
  // Going first lets caller options override it; it captures r, name and now by reference, which
  // holds because NewSigner runs it before this function returns.
  all.push_back([&](Signer& v4) {
    v4.Debug = r.Config.LogLevel.Value();
    v4.Logger = r.Config.Logger;
    v4.DisableHeaderHoisting = r.NotHoist;
    v4.currentTimeFn = now;
    // The object storage signs the path exactly as the request line carries it.
    if (name == "s3") v4.DisableURIPathEscaping = true;
    // The request keeps its re-readable payload as the body it sends.
    v4.DisableRequestBodyOverwrite = true;
  });
  all.insert(all.end(), options.begin(), options.end());
  Signer v4 = NewSigner(r.Config.Credentials, all);

  TimePoint signing_time = now();
  // A positive expiry makes this a presigning; zero or below signs with a header.
  bool presign = r.ExpireTime > Duration::zero();
  // The digest covers the bytes that go out: a streaming payload is sent itself, not through
  // the offset reader that GetBody still holds from before it was set.
  std::shared_ptr<Reader> body = r.StreamingBody() ? r.Body : r.GetBody();
  auto got = signWithBody(v4, *r.HTTPRequest, std::move(body), name, region, r.ExpireTime, presign,
                          signing_time);
  // On failure the error goes on the request and earlier signed values are cleared, while
  // LastSignedAt stays unchanged.
  if (!got) {
    r.Error = got.error();
    r.SignedHeaderVals.clear();
    return;
  }
  r.SignedHeaderVals = std::move(*got);
  // This is the time chosen before signing; a re-signed request was signed with a later clock
  // reading.
  r.LastSignedAt = signing_time;
}

const NamedHandler& SignRequestHandler() {
  // A function-local static builds the handler once, on the first call.
  static const NamedHandler handler{"v4.SignRequestHandler", SignSDKRequest};
  return handler;
}

}  // namespace objectstorage::v4
