/*
 * Wraps one expiring cache that holds two kinds of entry per account, an instance CRN and an
 * account record, kept apart by key prefix. Each operation logs its entry and exit through the
 * context's logger, or the library's when the context has none, and logs nothing when both are
 * null. Reads return the value with a presence flag, and the value is defaulted when it is absent,
 * expired or stored as another type. The process-wide instance is made lazily under a shared
 * mutex.
 */
#include "backend/lib/account_cache.h"

#include <chrono>
#include <shared_mutex>

namespace backend::lib {

namespace {

using namespace std::chrono_literals;
using support::json::Value;

// Prefixes keep both kinds apart in one cache: account "a1" uses "crna1" and "accountRecorda1".
std::string CrnKey(const std::string& account) { return "crn" + account; }
std::string RecordKey(const std::string& account) { return "accountRecord" + account; }

// The record goes through its JSON encoding so the log shows its members; a failed parse logs a
// null value.
Value RecordValue(const AccountRecord& record) {
  auto v = support::json::Parse(support::json::Encode(record));
  return v ? *v : Value();
}

void Info(const Context* ctx, std::string_view msg, const platform::LogFields& fields = {},
          std::source_location where = std::source_location::current()) {
  if (Logger l = getLogger(ctx)) l->Info(msg, fields, where);
}

std::shared_mutex mux;  // guards the creation of accntCache
std::unique_ptr<AccountCache> accntCache;

}  // namespace

// Entries live one hour and sweeps come every two, so an expired entry can stay stored, and
// counted by ItemCount, until the next sweep, though Get already hides it.
AccountCache::AccountCache(platform::ExpiringCache::Now now)
    : cacheInstance_(1h, 2h, std::move(now)) {}

void AccountCache::PutInstanceCRN(const Context* ctx, const std::string& account,
                                  const std::string& crn) {
  Info(ctx, "Entry PutInstanceCRN", {{"Account Key", account}, {"Instance CRN", crn}});
  cacheInstance_.Set(CrnKey(account), crn);
  Info(ctx, "Exit PutInstanceCRN");
}

std::pair<std::string, bool> AccountCache::GetInstanceCRN(const Context* ctx,
                                                          const std::string& account) {
  Info(ctx, "Entry GetInstanceCRN", {{"Account Key", account}});
  std::string crn;
  auto v = cacheInstance_.Get(CrnKey(account));
  // any_cast on a pointer yields null instead of throwing when the stored type differs, so a
  // mismatch reads as absent.
  const std::string* held = v ? std::any_cast<std::string>(&*v) : nullptr;
  if (held) crn = *held;
  Info(ctx, "Exit GetInstanceCRN", {{"instanceCRN", crn}, {"isPresent", held != nullptr}});
  return {crn, held != nullptr};
}

void AccountCache::DeleteInstanceCRN(const Context* ctx, const std::string& account) {
  Info(ctx, "Entry DeleteInstanceCRN", {{"Account Key", account}});
  cacheInstance_.Delete(CrnKey(account));
  Info(ctx, "Exit DeleteInstanceCRN");
}

void AccountCache::PutAccountRecord(const Context* ctx, const std::string& account,
                                    const AccountRecord& record) {
  Info(ctx, "Entry PutAccountRecord",
       {{"Account Key", account}, {"accountRecord", RecordValue(record)}});
  cacheInstance_.Set(RecordKey(account), record);
  Info(ctx, "Exit PutAccountRecord");
}

std::pair<AccountRecord, bool> AccountCache::GetAccountRecord(const Context* ctx,
                                                              const std::string& account) {
  Info(ctx, "Entry GetAccountRecord", {{"Account Key", account}});
  AccountRecord record;
  auto v = cacheInstance_.Get(RecordKey(account));
  const AccountRecord* held = v ? std::any_cast<AccountRecord>(&*v) : nullptr;
  if (held) record = *held;
  Info(ctx, "Exit GetAccountRecord",
       {{"accountRecord", RecordValue(record)}, {"isPresent", held != nullptr}});
  return {record, held != nullptr};
}

void AccountCache::DeleteAccountRecord(const Context* ctx, const std::string& account) {
  Info(ctx, "Entry DeleteAccountRecord", {{"Account Key", account}});
  cacheInstance_.Delete(RecordKey(account));
  // Removing a record also drops the account's CRN, so that call's Entry and Exit lines appear
  // nested in this one's log.
  DeleteInstanceCRN(ctx, account);
  Info(ctx, "Exit DeleteAccountRecord");
}

void AccountCache::Flush(const Context* ctx) {
  // The count includes expired entries that no sweep has removed yet.
  Info(ctx, "Entry Flush", {{"Number of entries", cacheInstance_.ItemCount()}});
  cacheInstance_.Flush();
  Info(ctx, "Exit Flush", {{"Number of entries after cleanup", cacheInstance_.ItemCount()}});
}

// Double-checked: the common path takes only the shared lock, and the exclusive path checks again
// because another thread may have created the cache between the two locks.
AccountCache* createAccountCache() {
  {
    std::shared_lock<std::shared_mutex> read(mux);
    if (accntCache) return accntCache.get();
  }
  std::unique_lock<std::shared_mutex> write(mux);
  if (!accntCache) accntCache = std::make_unique<AccountCache>();
  return accntCache.get();
}

AccountCache* ExistingAccountCache() {
  std::shared_lock<std::shared_mutex> read(mux);
  return accntCache.get();
}

}  // namespace backend::lib
