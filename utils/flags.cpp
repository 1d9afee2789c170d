#include "utils/flags.h"

#include <optional>

#include "support/fmt.h"
#include "support/packed_text.h"

namespace utils {

namespace {

// The table as stored: a FlagRow with its texts packed (support/packed_text.h), so that the
// program keeps no table of pointers to them.
template <class Text>
struct StoredRow {
  Text variable;
  Text name;
  cli::FlagKind kind;
  Text usage_id;
  UsageFill::Kind fill_kind;
  int64_t fill_number;
  Text fill_text;
  int64_t int_default;

  template <class F>
  constexpr auto Map(F&& f) const {
    return StoredRow<decltype(f(variable))>{f(variable), f(name),     kind,         f(usage_id),
                                            fill_kind,   fill_number, f(fill_text), int_default};
  }
  FlagRow Row() const {
    return {variable, name, kind, usage_id, {fill_kind, fill_number, fill_text}, int_default};
  }
};

constexpr StoredRow<std::string_view> Source(std::string_view variable, std::string_view name,
                                             cli::FlagKind kind, std::string_view usage_id,
                                             UsageFill fill, int64_t int_default) {
  return {variable, name, kind, usage_id, fill.kind, fill.number, fill.text, int_default};
}

constexpr StoredRow<std::string_view> kSource[] = {
#define UTILS_FLAG_ROW(var, name, kind, usage_id, fill, int_default) \
  Source(#var, name, cli::FlagKind::kind, usage_id, fill, int_default),
    UTILS_FLAG_TABLE(UTILS_FLAG_ROW)
#undef UTILS_FLAG_ROW
};
static_assert(std::size(kSource) == kFlagVarCount);
constexpr auto kRows = support::PackTexts<kSource>();

struct State {
  Translator translate;
  std::optional<std::vector<cli::Flag>> flags;
};

State& Shared() {
  static State state;
  return state;
}

template <class Row>
std::string Usage(const Row& row, const Translator& translate) {
  std::string text = translate ? translate(row.usage_id) : std::string(row.usage_id);
  switch (row.fill_kind) {
    case UsageFill::kNone:
      return text;
    case UsageFill::kNumber:
      return support::Sprintf(text, row.fill_number);
    case UsageFill::kText:
      return support::Sprintf(text, row.fill_text.view());
  }
  return text;
}

}  // namespace

std::span<const FlagRow> FlagTable() {
  static const std::vector<FlagRow> rows = [] {
    std::vector<FlagRow> out;
    out.reserve(kRows.size());
    for (const auto& row : kRows) out.push_back(row.Row());
    return out;
  }();
  return rows;
}

void SetFlagTranslator(Translator translate) {
  Shared().translate = std::move(translate);
  Shared().flags.reset();
}

const cli::Flag& GetFlag(FlagVar var) {
  State& state = Shared();
  if (!state.flags) {
    std::vector<cli::Flag> flags;
    flags.reserve(std::size(kRows));
    for (const auto& row : kRows) {
      cli::Flag f;
      f.kind = row.kind;
      f.name = std::string(row.name);
      f.usage = Usage(row, state.translate);
      f.int_default = row.int_default;
      flags.push_back(std::move(f));
    }
    state.flags = std::move(flags);
  }
  return (*state.flags)[var];
}

std::vector<cli::Flag> FlagList(std::initializer_list<FlagVar> vars) {
  std::vector<cli::Flag> flags;
  flags.reserve(vars.size());
  for (FlagVar v : vars) flags.push_back(GetFlag(v));
  return flags;
}

}  // namespace utils
