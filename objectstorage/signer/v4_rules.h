// The header rules of the Signature Version 4 signer: which headers are never signed, and
// which ones a presigned URL carries in its query instead ("hoisting"). The rules are constant
// data, built at compile time, and are asked with each name exactly as the header table holds it.
#pragma once

#include <span>
#include <string_view>

namespace objectstorage::v4 {

// One test of a header name.
class rule {
 public:
  virtual bool IsValid(std::string_view name) const = 0;

 protected:
  ~rule() = default;
};

// Yes when any rule says yes (none: no).
class rules final : public rule {
 public:
  constexpr explicit rules(std::span<const rule* const> list) : list_(list) {}
  bool IsValid(std::string_view name) const override;

 private:
  std::span<const rule* const> list_;
};

// Yes when every rule says yes (none: yes).
class inclusiveRules final : public rule {
 public:
  constexpr explicit inclusiveRules(std::span<const rule* const> list) : list_(list) {}
  bool IsValid(std::string_view name) const override;

 private:
  std::span<const rule* const> list_;
};

// Yes for a name of the set, letter case included. The names must be sorted by bytes.
class mapRule final : public rule {
 public:
  constexpr explicit mapRule(std::span<const std::string_view> sorted_names)
      : names_(sorted_names) {}
  bool IsValid(std::string_view name) const override;

 private:
  std::span<const std::string_view> names_;
};

class whitelist final : public rule {
 public:
  constexpr explicit whitelist(const rule& r) : rule_(&r) {}
  bool IsValid(std::string_view name) const override { return rule_->IsValid(name); }

 private:
  const rule* rule_;
};

class blacklist final : public rule {
 public:
  constexpr explicit blacklist(const rule& r) : rule_(&r) {}
  bool IsValid(std::string_view name) const override { return !rule_->IsValid(name); }

 private:
  const rule* rule_;
};

// Yes when the name begins with one of the prefixes, letter case ignored.
class patterns final : public rule {
 public:
  constexpr explicit patterns(std::span<const std::string_view> prefixes) : prefixes_(prefixes) {}
  bool IsValid(std::string_view name) const override;

 private:
  std::span<const std::string_view> prefixes_;
};

// Every header but exactly "Authorization", "User-Agent" and "X-Amzn-Trace-Id" is signed.
extern const rules ignoredHeaders;
// The headers that stay signed headers in presigning: a fixed table and "X-Amz-Meta-*".
extern const rules alwaysSignedHeaders;
// The headers that move into a presigned URL's query: "X-Amz-*" not always signed.
extern const inclusiveRules allowedQueryHoisting;

}  // namespace objectstorage::v4
