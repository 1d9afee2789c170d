// Predicates over the standard types that the three record descriptions dispatch on: the
// generated client's field tables (core/fields.h), the JSON field tables (support/json.h) and
// the object-storage record views (objectstorage/awsutil/value.h). Each names one exact set of
// types; a user that needs a narrower one picks the narrower predicate.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace support {

// std::optional<T>.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// std::vector<T>: a list.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// std::map<std::string, T>: the form of a JSON object's members.
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

// Any map: std::map<K, V> or std::unordered_map<K, V>, whatever the key.
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};
template <class K, class V>
struct IsMap<std::unordered_map<K, V>> : std::true_type {};

// T of std::optional<T>, else the type itself.
template <class T>
struct UnwrapOptional {
  using type = T;
};
template <class T>
struct UnwrapOptional<std::optional<T>> {
  using type = T;
};
template <class T>
using UnwrapOptionalT = typename UnwrapOptional<T>::type;

// The JSON tables take only string-keyed maps as objects while the object-storage views take
// any map: the two predicates stay apart, and none sees through std::optional.
static_assert(IsStringMap<std::map<std::string, int>>::value);
static_assert(!IsStringMap<std::map<int, int>>::value);
static_assert(!IsStringMap<std::unordered_map<std::string, int>>::value);
static_assert(!IsStringMap<std::optional<std::map<std::string, int>>>::value);

static_assert(IsMap<std::map<std::string, int>>::value);
static_assert(IsMap<std::map<int, std::vector<int>>>::value);
static_assert(IsMap<std::unordered_map<std::string, int>>::value);
static_assert(!IsMap<std::optional<std::map<int, int>>>::value);
static_assert(!IsMap<std::vector<std::pair<int, int>>>::value);

static_assert(IsVector<std::vector<std::string>>::value);
static_assert(!IsVector<std::optional<std::vector<int>>>::value);
static_assert(!IsVector<std::string>::value);

static_assert(IsOptional<std::optional<std::vector<int>>>::value);
static_assert(!IsOptional<std::shared_ptr<int>>::value);

static_assert(std::is_same_v<UnwrapOptionalT<std::optional<std::vector<int>>>, std::vector<int>>);
static_assert(std::is_same_v<UnwrapOptionalT<std::vector<int>>, std::vector<int>>);
static_assert(
    std::is_same_v<UnwrapOptionalT<std::optional<std::optional<int>>>, std::optional<int>>);

}  // namespace support
