/*
 * Tests the Credentials cache around a provider. Retrieve is called only when nothing valid is
 * cached, and after Expire. Concurrent callers share one retrieval, and a caller whose context is
 * cancelled returns without stopping that retrieval. ExpiresAt answers only for providers that are
 * also Expirers. The file also checks Value, Token and the shared error values. The test providers
 * count their Retrieve calls, and latches let a test hold a retrieval open while other threads act
 * on the same Credentials.
 */
#include "objectstorage/credentials.h"

#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "objectstorage/coded_error.h"
#include "support/json.h"

namespace objectstorage {
namespace {

// Returns the code of a coded error, or an empty string when `err` holds no awserr::Error, as with
// an empty error.
std::string CodeOf(const support::Error& err) {
  auto* coded = err.As<awserr::Error>();
  return coded ? coded->Code() : "";
}

// Counts retrievals; each waits for `release` when it is set.
class CountingProvider : public Provider {
 public:
  // Always reports fresh, so only the Credentials' own state or Expire() leads to another
  // Retrieve.
  bool IsExpired() override { return false; }
  std::pair<Value, support::Error> Retrieve() override {
    // The count is atomic because Retrieve may run on a thread other than the one checking
    // `calls`.
    ++calls;
    // Tells a waiting test that the retrieval has begun, so it can act while Retrieve is still
    // blocked on `release`.
    if (entered) entered->count_down();
    if (release) release->wait();
    Value v;
    v.AccessKeyID = "id";
    v.SecretAccessKey = "secret";
    v.ProviderName = "Counting";
    return {v, {}};
  }
  std::atomic<int> calls{0};
  std::latch* entered = nullptr;
  std::latch* release = nullptr;
};

// Adds Expirer with a fixed expiry of the clock's epoch plus one hour, so a test can tell it from
// a default time_point.
class ExpiringProvider : public CountingProvider, public Expirer {
 public:
  std::chrono::system_clock::time_point ExpiresAt() override {
    return std::chrono::system_clock::time_point{} + std::chrono::hours(1);
  }
};

// A new Credentials starts expired because nothing is cached. The second Get is answered from the
// cache (calls stays 1), and Expire forces the next Get to retrieve again (calls becomes 2).
TEST(CredentialsTest, StaticCredentialsAreRetrievedOnceUntilExpired) {
  auto provider = std::make_shared<CountingProvider>();
  auto creds = Credentials::New(provider);
  EXPECT_TRUE(creds->IsExpired());
  auto [v, err] = creds->Get();
  EXPECT_FALSE(err);
  EXPECT_EQ(v.AccessKeyID, "id");
  EXPECT_FALSE(creds->IsExpired());
  creds->Get();
  EXPECT_EQ(provider->calls, 1);
  creds->Expire();
  EXPECT_TRUE(creds->IsExpired());
  creds->Get();
  EXPECT_EQ(provider->calls, 2);
}

// NewStatic names the provider "StaticProvider". A Value that already carries a name and other
// fields comes back unchanged.
TEST(CredentialsTest, StaticProviderNamesItselfUnlessNamed) {
  auto [v, err] = Credentials::NewStatic("AKID", "SECRET", "TOKEN")->Get();
  ASSERT_FALSE(err);
  EXPECT_EQ(v.AccessKeyID, "AKID");
  EXPECT_EQ(v.SecretAccessKey, "SECRET");
  EXPECT_EQ(v.SessionToken, "TOKEN");
  EXPECT_EQ(v.ProviderName, "StaticProvider");

  Value named;
  named.AccessKeyID = "a";
  named.SecretAccessKey = "b";
  named.ProviderName = "Mine";
  named.ServiceInstanceID = "instance";
  auto [got, err2] = Credentials::New(std::make_shared<StaticProvider>(named))->Get();
  EXPECT_FALSE(err2);
  EXPECT_TRUE(got == named);
}

// A missing access key or secret fails on every call, not only the first. The returned value keeps
// only the provider name, and nothing is cached, so the Credentials stays expired.
TEST(CredentialsTest, StaticCredentialsWithoutAKeyFailEveryTime) {
  for (auto [id, secret] : std::vector<std::pair<std::string, std::string>>{{"", "s"}, {"i", ""}}) {
    auto creds = Credentials::NewStatic(id, secret, "token");
    for (int i = 0; i < 2; ++i) {
      auto [v, err] = creds->Get();
      EXPECT_EQ(CodeOf(err), "EmptyStaticCreds");
      EXPECT_EQ(err.Text(), "EmptyStaticCreds: static credentials are empty");
      Value expected;
      expected.ProviderName = "StaticProvider";
      EXPECT_TRUE(v == expected);
      EXPECT_TRUE(creds->IsExpired());
    }
  }
  auto [v, err] = AnonymousCredentials()->Get();
  EXPECT_EQ(CodeOf(err), "EmptyStaticCreds");
  // AnonymousCredentials hands back the same pointer on each call.
  EXPECT_EQ(AnonymousCredentials(), AnonymousCredentials());
}

// The start latch lets the 16 threads and the main thread begin together while the first Retrieve
// is held on `release`. Every other caller must then wait for that retrieval or read what it
// cached, so calls must end at 1.
TEST(CredentialsTest, ConcurrentCallersShareOneRetrieval) {
  constexpr int kThreads = 16;
  auto provider = std::make_shared<CountingProvider>();
  std::latch release(1);
  provider->release = &release;
  auto creds = Credentials::New(provider);
  std::latch start(kThreads + 1);
  std::vector<Value> got(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      got[i] = creds->Get().first;
    });
  // The main thread is the extra count in `start`, so it counts down `release` only after all
  // threads have arrived.
  start.arrive_and_wait();
  release.count_down();
  for (auto& t : threads) t.join();
  EXPECT_EQ(provider->calls, 1);
  for (const auto& v : got) EXPECT_EQ(v.AccessKeyID, "id");
}

// The waiter's context is cancelled while Retrieve is blocked. The waiter must return at once, the
// retrieval must go on and fill the cache, and a later Get must not start a second retrieval.
TEST(CredentialsTest, CancelledWaiterGivesUpWhileTheRetrievalFillsTheCache) {
  auto provider = std::make_shared<CountingProvider>();
  std::latch entered(1), release(1);
  provider->entered = &entered;
  provider->release = &release;
  auto creds = Credentials::New(provider);
  auto ctx = Context::WithCancel();

  std::pair<Value, support::Error> cancelled;
  std::thread waiter([&] { cancelled = creds->GetWithContext(ctx); });
  entered.wait();
  ctx->Cancel();
  waiter.join();
  // A cancelled caller gets an empty Value. Its error wraps the context's own error as the cause.
  EXPECT_TRUE(cancelled.first == Value{});
  EXPECT_EQ(CodeOf(cancelled.second), "RequestCanceled");
  EXPECT_EQ(cancelled.second.Text(),
            "RequestCanceled: request context canceled\ncaused by: context canceled");

  release.count_down();
  auto [v, err] = creds->Get();  // joins the running retrieval or reads what it cached
  EXPECT_FALSE(err);
  EXPECT_EQ(v.AccessKeyID, "id");
  EXPECT_EQ(provider->calls, 1);
}

// Cancellation stops only waiting: a valid cached value is still returned on an already-cancelled
// context.
TEST(CredentialsTest, EndedContextStillGetsAValidCachedValue) {
  auto creds = Credentials::NewStatic("a", "b", "");
  creds->Get();
  auto ctx = Context::WithCancel();
  ctx->Cancel();
  auto [v, err] = creds->GetWithContext(ctx);
  EXPECT_FALSE(err);
  EXPECT_EQ(v.AccessKeyID, "a");
}

// A provider that is not an Expirer fails with a text naming the provider from the cached value.
// Before the first Get that name is empty, which leaves two spaces.
TEST(CredentialsTest, ExpiresAt) {
  auto creds = Credentials::NewStatic("a", "b", "");
  EXPECT_EQ(creds->ExpiresAt().second.Text(),
            "ProviderNotExpirer: provider  does not support ExpiresAt()");
  creds->Get();
  EXPECT_EQ(creds->ExpiresAt().second.Text(),
            "ProviderNotExpirer: provider StaticProvider does not support ExpiresAt()");

  auto expiring = Credentials::New(std::make_shared<ExpiringProvider>());
  auto [before, err] = expiring->ExpiresAt();
  EXPECT_FALSE(err);
  // Before any Get an Expirer-backed Credentials reports a default time_point; after Get it
  // reports the provider's time.
  EXPECT_EQ(before, std::chrono::system_clock::time_point{});
  expiring->Get();
  EXPECT_EQ(expiring->ExpiresAt().first,
            std::chrono::system_clock::time_point{} + std::chrono::hours(1));
}

// Hands out its value as it is, keys or not.
class PlainProvider : public Provider {
 public:
  explicit PlainProvider(Value v) : v_(std::move(v)) {}
  bool IsExpired() override { return false; }
  std::pair<Value, support::Error> Retrieve() override { return {v_, {}}; }

 private:
  Value v_;
};

// Any non-empty field, even only ServiceInstanceID or Token.Expiration, makes the value count as
// retrieved. A Value with every field empty leaves the cache expired.
TEST(CredentialsTest, AValueWithAnyFieldSetFillsTheCache) {
  Value only_instance;
  only_instance.ServiceInstanceID = "x";
  Value only_token;
  only_token.Token.Expiration = 1;
  for (const Value& v : {only_instance, only_token}) {
    auto creds = Credentials::New(std::make_shared<PlainProvider>(v));
    creds->Get();
    EXPECT_FALSE(creds->IsExpired());
  }
  auto empty = Credentials::New(std::make_shared<PlainProvider>(Value{}));
  empty->Get();
  EXPECT_TRUE(empty->IsExpired());
}

// HasKeys needs both the access key id and the secret. The session token does not matter.
TEST(CredentialsTest, HasKeysNeedsBothKeys) {
  struct Case {
    std::string id, secret, token;
    bool want;
  } cases[] = {{"", "", "t", false},
               {"a", "", "", false},
               {"", "b", "t", false},
               {"a", "b", "", true},
               {"a", "b", "t", true}};
  for (const auto& c : cases) {
    Value v;
    v.AccessKeyID = c.id;
    v.SecretAccessKey = c.secret;
    v.SessionToken = c.token;
    EXPECT_EQ(v.HasKeys(), c.want) << c.id << "/" << c.secret;
  }
}

// The JSON keys are snake_case. nlohmann::json keeps object keys sorted, which fixes the order in
// the dump. Converting back gives an equal Token.
TEST(CredentialsTest, TokenJsonKeys) {
  Token t{"acc", "ref", "Bearer", 3600, 1700000000};
  nlohmann::json j = t;
  EXPECT_EQ(
      j.dump(),
      R"({"access_token":"acc","expiration":1700000000,"expires_in":3600,"refresh_token":"ref","token_type":"Bearer"})");
  EXPECT_TRUE(j.get<Token>() == t);
}

TEST(CredentialsTest, TokenTimesAreReadOnlyFromIntegers) {
  // A number no int64 holds (kept as written by the shared reader) or a fraction is not one.
  auto parsed =
      support::json::Parse(R"({"expires_in":1e400,"expiration":123456789012345678901234567890})");
  ASSERT_TRUE(parsed.has_value());
  nlohmann::json j = *parsed;
  // Both fields stay zero: one number overflows int64 and the other is too large an integer, so
  // the whole Token equals a default one.
  EXPECT_TRUE(j.get<Token>() == Token{});
  j = nlohmann::json::parse(R"({"expires_in":2.5,"expiration":-9223372036854775808})");
  // A fractional value is not read as an integer and leaves the field 0, while the smallest int64
  // is read exactly.
  EXPECT_EQ(j.get<Token>().ExpiresIn, 0);
  EXPECT_EQ(j.get<Token>().Expiration, INT64_MIN);
}

// Each error value's text is "code: message", with an extra tab-indented line for the chain error.
// None of them carries a cause.
TEST(CredentialsTest, ErrorValues) {
  struct Case {
    const support::Error& err;
    const char* text;
  } cases[] = {
      {ErrNoValidProvidersFoundInChain(),
       "NoCredentialProviders: no valid providers in chain. Deprecated.\n\tFor verbose messaging "
       "see "
       "aws.Config.CredentialsChainVerboseErrors"},
      {ErrAccessKeyIDNotFound(),
       "EnvAccessKeyNotFound: AWS_ACCESS_KEY_ID or AWS_ACCESS_KEY not found in environment"},
      {ErrSecretAccessKeyNotFound(),
       "EnvSecretNotFound: AWS_SECRET_ACCESS_KEY or AWS_SECRET_KEY not found in environment"},
      {ErrSharedCredentialsHomeNotFound(), "UserHomeNotFound: user home directory not found."},
      {ErrStaticCredentialsEmpty(), "EmptyStaticCreds: static credentials are empty"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.err.Text(), c.text);
    EXPECT_FALSE(c.err.As<awserr::Error>()->OrigErr());
  }
}

}  // namespace
}  // namespace objectstorage
