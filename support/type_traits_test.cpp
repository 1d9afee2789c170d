/*
 * Repeats the header's static checks inside a test, so a changed predicate breaks the build here
 * too, and the test run lists the group by name. Each predicate matches only its own exact
 * template. None of them looks through std::optional, and UnwrapOptional strips just one layer.
 */
#include "support/type_traits.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace support {
namespace {

// The JSON tables take only string-keyed maps as objects while the object-storage views take
// any map: the two predicates must stay apart, and neither sees through std::optional.
TEST(TypeTraitsTest, EachPredicateNamesItsOwnTypes) {
  static_assert(IsStringMap<std::map<std::string, int>>::value);
  static_assert(!IsStringMap<std::map<int, int>>::value);
  // An unordered_map with string keys is a map, but not a string map.
  static_assert(!IsStringMap<std::unordered_map<std::string, int>>::value);
  static_assert(!IsStringMap<std::optional<std::map<std::string, int>>>::value);

  static_assert(IsMap<std::map<std::string, int>>::value);
  static_assert(IsMap<std::map<int, std::vector<int>>>::value);
  // IsMap accepts both map kinds whatever the key type.
  static_assert(IsMap<std::unordered_map<std::string, int>>::value);
  static_assert(!IsMap<std::optional<std::map<int, int>>>::value);
  // A vector of pairs is not taken for a map.
  static_assert(!IsMap<std::vector<std::pair<int, int>>>::value);

  static_assert(IsVector<std::vector<std::string>>::value);
  static_assert(!IsVector<std::optional<std::vector<int>>>::value);
  // std::string is not taken for a vector.
  static_assert(!IsVector<std::string>::value);

  static_assert(IsOptional<std::optional<std::vector<int>>>::value);
  // A shared_ptr is not treated as optional.
  static_assert(!IsOptional<std::shared_ptr<int>>::value);

  static_assert(std::is_same_v<UnwrapOptionalT<std::optional<std::vector<int>>>, std::vector<int>>);
  static_assert(std::is_same_v<UnwrapOptionalT<std::vector<int>>, std::vector<int>>);
  // A nested optional keeps its inner layer.
  static_assert(
      std::is_same_v<UnwrapOptionalT<std::optional<std::optional<int>>>, std::optional<int>>);
  // Every check here ran at compile time; this line records the pass at run time.
  SUCCEED();
}

}  // namespace
}  // namespace support
