#include "utils/flags.h"

#include <optional>

#include "support/fmt.h"

namespace utils {

namespace {

constexpr FlagRow kRows[] = {
#define UTILS_FLAG_ROW(var, name, kind, usage_id, fill, int_default) \
  {#var, name, cli::FlagKind::kind, usage_id, fill, int_default},
    UTILS_FLAG_TABLE(UTILS_FLAG_ROW)
#undef UTILS_FLAG_ROW
};
static_assert(std::size(kRows) == kFlagVarCount);

struct State {
  Translator translate;
  std::optional<std::vector<cli::Flag>> flags;
};

State& Shared() {
  static State state;
  return state;
}

std::string Usage(const FlagRow& row, const Translator& translate) {
  std::string text = translate ? translate(row.usage_id) : std::string(row.usage_id);
  switch (row.fill.kind) {
    case UsageFill::kNone: return text;
    case UsageFill::kNumber: return support::Sprintf(text, row.fill.number);
    case UsageFill::kText: return support::Sprintf(text, row.fill.text);
  }
  return text;
}

}  // namespace

std::span<const FlagRow> FlagTable() { return kRows; }

void SetFlagTranslator(Translator translate) {
  Shared().translate = std::move(translate);
  Shared().flags.reset();
}

const cli::Flag& GetFlag(FlagVar var) {
  State& state = Shared();
  if (!state.flags) {
    std::vector<cli::Flag> flags;
    flags.reserve(std::size(kRows));
    for (const FlagRow& row : kRows) {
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
