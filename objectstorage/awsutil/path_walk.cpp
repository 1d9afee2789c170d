/*
 * Resolves dotted paths to places inside records. WalkPath splits the path on "||" into
 * alternatives and tries them in order; the first one that selects anything wins. Each alternative
 * is split on "." into components, and each component maps the current set of places to the next
 * one. A component names a field, matched exactly or by Unicode case folding, optionally followed
 * by a bracket that picks one or all list elements. A place stays settable only while every field
 * on its way is public. create_path makes unset references on the way, and nil_term clears the
 * final reference.
 */
#include "objectstorage/awsutil/path_walk.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace objectstorage::awsutil {

namespace {

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\n\r\f\v";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Empty pieces are kept, so "R..C" and "R." give an empty component, which the walk treats as a
// path that selects nothing.
std::vector<std::string_view> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string_view> out;
  for (size_t at = 0;;) {
    const size_t next = s.find(sep, at);
    out.push_back(
        s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return out;
    at = next + sep.size();
  }
}

// Equal under Unicode simple case folding.
bool EqualFold(std::string_view a, std::string_view b) {
  // Each side is read one code point at a time and compared after simple folding. Both strings
  // must run out together, so they must have equally many code points.
  int32_t i = 0, j = 0;
  const auto na = static_cast<int32_t>(a.size()), nb = static_cast<int32_t>(b.size());
  while (i < na && j < nb) {
    UChar32 ca, cb;
    U8_NEXT(a.data(), i, na, ca);
    U8_NEXT(b.data(), j, nb, cb);
    if (ca != cb && u_foldCase(ca, U_FOLD_CASE_DEFAULT) != u_foldCase(cb, U_FOLD_CASE_DEFAULT))
      return false;
  }
  return i == na && j == nb;
}

// A decimal of the 32-bit range; a number outside it reads as the nearest bound.
int32_t ParseIndex(std::string_view digits) {
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  int64_t v = 0;
  for (char c : digits)
    if (v <= std::numeric_limits<int32_t>::max()) v = v * 10 + (c - '0');
  v = negative ? -v : v;
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

Kind KindOf(const Place& p) { return p.value.type()->kind; }

const ReferenceType* AsReference(const Place& p) {
  return KindOf(p) == Kind::Reference ? static_cast<const ReferenceType*>(p.value.type()) : nullptr;
}

// An unset list or map (as opposed to an empty one).
bool IsUnsetContainer(const Place& p) {
  switch (KindOf(p)) {
    case Kind::List:
    case Kind::ByteList:
      return !static_cast<const ListType*>(p.value.type())->IsSet(p.value.get());
    case Kind::Map:
      return !static_cast<const MapType*>(p.value.type())->IsSet(p.value.get());
    default:
      return false;
  }
}

// A set reference replaced by its target, one level; nothing for an unset one.
std::optional<Place> Indirect(Place p) {
  const ReferenceType* ref = AsReference(p);
  if (!ref) return p;
  void* target = ref->Target(p.value.get());
  if (!target) return std::nullopt;
  // The target keeps the settable flag of the reference that led to it.
  return Place{p.value.Inner(ref->Elem(), target), p.settable};
}

Place FieldPlace(const Place& record, const Field& f) {
  // A hidden field makes its place, and everything reached through it, read-only.
  return {record.value.Inner(f.type(), f.at(record.value.get())), record.settable && f.Public()};
}

struct Component {
  std::string name;
  bool has_bracket = false;
  std::optional<int32_t> index;  // none: every element
};

Component Parse(std::string_view text) {
  std::string name, index;
  if (RE2::PartialMatch(text, IndexRe(), &name, &index))
    return {name, true, index.empty() ? std::nullopt : std::optional<int32_t>(ParseIndex(index))};
  // Text that does not fit the pattern, such as "A[x]", is taken as a plain field name, which then
  // matches no field.
  return {std::string(text), false, std::nullopt};
}

std::vector<Place> WalkAlternative(const Any& root, std::string_view path, const WalkOptions& opt) {
  std::vector<Place> values;
  // An unset root reference gives no starting place, so the whole walk selects nothing.
  if (auto start = Indirect(Place{Unwrapped(root), true}); start && start->value.has_value())
    values.push_back(*start);
  auto components = Split(path, ".");
  for (size_t ci = 0; ci < components.size() && !values.empty(); ++ci) {
    const std::string_view text = Trim(components[ci]);
    if (text.empty()) return {};
    // In case-sensitive mode, names must start with an ASCII upper-case letter. "r.C" fails even
    // though R exists.
    if (opt.case_sensitive && text != "*" && !(text.front() >= 'A' && text.front() <= 'Z'))
      return {};
    const Component c = Parse(text);
    const bool last = ci + 1 == components.size();

    std::vector<Place> next;
    for (const Place& value : values) {
      // Places that are not records, such as a string reached by "C.X", have no fields and drop
      // out.
      if (KindOf(value) != Kind::Record) continue;
      const auto fields = static_cast<const RecordType*>(value.value.type())->Fields();
      if (c.name == "*") {
        for (const Field& f : fields)
          if (auto p = Indirect(FieldPlace(value, f))) next.push_back(*p);
        continue;
      }
      const Field* match = nullptr;
      int matches = 0;
      for (const Field& f : fields)
        if (f.name == c.name || (!opt.case_sensitive && EqualFold(f.name, c.name))) {
          match = &f;
          ++matches;
        }
      // If no field matches, or more than one does (as "dup" folds onto both Dup and dup), this
      // place contributes nothing.
      if (matches != 1) continue;
      Place field = FieldPlace(value, *match);
      const ReferenceType* ref = AsReference(field);
      if (opt.nil_term && last && ref) {
        if (ref->IsSet(field.value.get()) && field.settable) ref->Reset(field.value.get());
        // The walk returns at once with this one reference place, now cleared when it was
        // settable, and the remaining places are dropped. This is why clearing "A[].B" resets only
        // the first element.
        return {field};
      }
      std::optional<Place> got;
      if (opt.create_path && ref && !ref->IsSet(field.value.get())) {
        // A hidden unset reference is not created; that place drops out.
        if (!field.settable) continue;
        void* made = ref->SetNew(field.value.get());
        if (!made) continue;
        // The place just made is taken as settable, which the check above guarantees for its
        // parent field.
        got = Place{field.value.Inner(ref->Elem(), made), true};
      } else {
        got = Indirect(field);
      }
      // Without create_path, an unset list or map counts as absent, so "L" selects nothing until
      // paths are created.
      if (!got || (!opt.create_path && IsUnsetContainer(*got))) continue;
      next.push_back(*got);
    }
    values = std::move(next);

    if (!c.has_bracket) continue;
    next.clear();
    for (const Place& item : values) {
      // The field may be a reference to a list, so it is followed once more before the kind is
      // checked.
      auto list_place = Indirect(item);
      if (!list_place ||
          (KindOf(*list_place) != Kind::List && KindOf(*list_place) != Kind::ByteList))
        continue;
      const auto* list = static_cast<const ListType*>(list_place->value.type());
      const Any& lv = list_place->value;
      const auto len = static_cast<int64_t>(list->Len(lv.get()));
      auto element = [&](int64_t i) {
        return Indirect(Place{lv.Inner(list->Elem(), list->At(lv.get(), static_cast<size_t>(i))),
                              list_place->settable});
      };
      if (!c.index) {
        for (int64_t i = 0; i < len; ++i)
          if (auto e = element(i)) next.push_back(*e);
        continue;
      }
      // Past either end there is no element; the list is not grown.
      const int64_t i = *c.index < 0 ? *c.index + len : *c.index;
      if (i < 0 || i >= len) continue;
      auto e = element(i);
      if (!e || (!opt.create_path && IsUnsetContainer(*e))) continue;
      next.push_back(*e);
    }
    values = std::move(next);
  }
  return values;
}

}  // namespace

const re2::RE2& IndexRe() {
  // As a function-local static, the pattern is compiled once, on first call. The greedy "(.+)"
  // takes the last bracket as the index.
  static const re2::RE2 re(R"((.+)\[(-?\d+)?\]$)");
  return re;
}

std::vector<Place> WalkPath(const Any& root, std::string_view path, WalkOptions options) {
  const auto alternatives = Split(path, "||");
  if (alternatives.size() == 1) return WalkAlternative(root, path, options);
  for (std::string_view alt : alternatives)
    if (auto got = WalkAlternative(root, alt, options); !got.empty()) return got;
  return {};
}

}  // namespace objectstorage::awsutil
