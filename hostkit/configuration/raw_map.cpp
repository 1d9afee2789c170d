#include "hostkit/configuration/raw_map.h"

#include <optional>
#include <utility>
#include <vector>

#include "support/json_reader.h"
#include "support/strings.h"

namespace hostkit::configuration {

support::Result<std::string> RawMap::Marshal() {
  support::json::Writer w(FileWriteOptions());
  w.Raw(map_);
  if (w.error()) return support::Fail(w.error());
  return std::move(w.out());
}

namespace {

using support::json::Value;

// The kind of a value, as a text names it.
std::string_view KindOf(const Value& v) {
  if (v.is_object()) return "an object";
  if (v.is_array()) return "an array";
  if (v.is_string()) return "a string";
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_null()) return "null";
  return "a number";
}

// The offset of the document's value: after a byte order mark and blanks.
size_t ValueStart(std::string_view bytes) {
  size_t at =
      bytes.starts_with(support::json::kByteOrderMark) ? support::json::kByteOrderMark.size() : 0;
  while (at < bytes.size() &&
         (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r'))
    ++at;
  return at;
}

// One step from a value into it: a member by its key as the file writes it, or a list element.
struct Step {
  std::string key;
  size_t index = 0;
  bool element = false;
};

// A document that holds leaf where the path leads, and nothing else: what one value alone
// decodes to.
Value Alone(const std::vector<Step>& path, Value leaf) {
  for (auto step = path.rbegin(); step != path.rend(); ++step) {
    Value outer = step->element ? Value::array() : Value::object();
    if (step->element) {
      outer.push_back(std::move(leaf));
    } else {
      outer[step->key] = std::move(leaf);
    }
    leaf = std::move(outer);
  }
  return leaf;
}

// The offset in bytes of the value the path leads to: of a key's last member, the one that the
// document tree holds. npos when the text does not lead there.
size_t OffsetOf(std::string_view bytes, const std::vector<Step>& path) {
  size_t at =
      bytes.starts_with(support::json::kByteOrderMark) ? support::json::kByteOrderMark.size() : 0;
  for (const Step& step : path) {
    support::json::Reader r(bytes.substr(at));
    std::optional<size_t> found;
    bool first = true;
    if (step.element) {
      r.BeginArray();
      for (size_t i = 0; !found && r.NextElement(first); ++i) {
        r.Peek();
        if (i == step.index) found = r.Offset();
        r.SkipValue();
      }
    } else {
      r.BeginObject();
      std::string key;
      while (r.NextKey(key, first)) {
        r.Peek();
        if (!support::IsValidUtf8(key)) key = support::SanitizeUtf8(key);  // as the tree has it
        if (key == step.key) found = r.Offset();
        r.SkipValue();
      }
    }
    if (!found) return std::string_view::npos;
    at += *found;
  }
  return at;
}

}  // namespace

support::Error FindMistyped(std::string_view bytes, const Value& file,
                            const std::function<bool(const Value&)>& decodes) {
  // Down from the top, into the first member or element that does not decode alone, while
  // what holds it is of the kind that belongs there.
  std::vector<Step> path;
  const Value* at = &file;
  for (;;) {
    if (!path.empty() && !decodes(Alone(path, at->is_object() ? Value::object() : Value::array())))
      break;
    const Value* inner = nullptr;
    if (at->is_object()) {
      for (auto it = at->begin(); !inner && it != at->end(); ++it) {
        path.push_back({it.key()});
        if (decodes(Alone(path, it.value()))) {
          path.pop_back();
        } else {
          inner = &it.value();
        }
      }
    } else if (at->is_array()) {
      for (size_t i = 0; !inner && i < at->size(); ++i) {
        path.push_back({{}, i, true});
        if (decodes(Alone(path, (*at)[i]))) {
          path.pop_back();
        } else {
          inner = &(*at)[i];
        }
      }
    }
    if (!inner) break;
    at = inner;
    if (!at->is_object() && !at->is_array()) break;
  }
  if (path.empty()) return {};

  std::string key;
  for (const Step& step : path) {
    if (step.element) {
      key += "[" + std::to_string(step.index) + "]";
    } else {
      if (!key.empty()) key += ".";
      key += step.key;
    }
  }
  // What belongs there: the first kind of value that decodes in its place.
  std::string_view belongs;
  for (const auto& [probe, name] : {std::pair<Value, std::string_view>{"", "a string"},
                                    {0, "a number"},
                                    {false, "true or false"},
                                    {Value::object(), "an object"},
                                    {Value::array(), "an array"}}) {
    if (decodes(Alone(path, probe))) {
      belongs = name;
      break;
    }
  }
  const std::string_view kind = KindOf(*at);
  std::string what;
  if (belongs.empty()) {
    what = std::string(kind) + " that its field does not take";
  } else if (support::json::IsNumber(*at) && belongs == "a number") {
    what = "a number that its field cannot hold";
  } else {
    what = std::string(kind) + " where " + std::string(belongs) + " belongs";
  }
  return support::Error::Make<MistypedValue>(std::move(key), std::move(what),
                                             OffsetOf(bytes, path));
}

support::Result<support::json::Value> ParseFile(std::string_view bytes) {
  if (ValueStart(bytes) == bytes.size()) return Value();  // nothing but blanks: no settings
  auto parsed = support::json::Parse(bytes);
  if (!parsed) {
    if (const auto* syntax = parsed.error().As<support::json::SyntaxError>())
      return support::Fail(support::Error::Make<UntakenContent>(syntax->fault(), syntax->offset()));
    return support::Fail(
        support::Error::Make<UntakenContent>(parsed.error().Text(), std::string_view::npos));
  }
  if (parsed->is_object() || parsed->is_null()) return parsed;
  return support::Fail(support::Error::Make<UntakenContent>(
      std::string(KindOf(*parsed)) + " instead of a JSON object", ValueStart(bytes)));
}

support::Error RawMap::Unmarshal(std::string_view bytes) {
  auto parsed = ParseFile(bytes);
  if (!parsed) return parsed.error();
  if (parsed->is_null()) {
    map_ = support::json::Value::object();
    return {};
  }
  map_ = std::move(*parsed);
  return {};
}

void RawMap::SetField(std::string_view field, Value value) {
  auto& members = map_.get_ref<Value::object_t&>();
  auto taken = members.end();
  size_t naming = 0;
  for (auto it = members.begin(); it != members.end(); ++it) {
    if (!support::json::KeyMatches(it->first, field)) continue;
    taken = it;
    ++naming;
  }
  if (taken == members.end()) {
    members.emplace_back(std::string(field), std::move(value));
    return;
  }
  taken->second = std::move(value);
  if (naming == 1) return;
  // Copied without the others in one pass: each erase would move every member after it.
  Value::object_t kept;
  kept.reserve(members.size() - naming + 1);
  for (auto it = members.begin(); it != members.end(); ++it)
    if (it == taken || !support::json::KeyMatches(it->first, field))
      kept.emplace_back(it->first, std::move(it->second));
  members = std::move(kept);
}

void RawMap::Reset(support::json::Value object) {
  map_ = object.is_object() ? std::move(object) : support::json::Value::object();
}

}  // namespace hostkit::configuration
