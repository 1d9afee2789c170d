/*
 * Builds the flags of the table once, on first use, into a cache held in one function-local state,
 * and hands out single flags or per-command lists copied from it. Each usage text is the
 * translated message id, formatted with the row's fill when it has one; setting a translator
 * empties the cache so the next read rebuilds every flag with it.
 */
#include "utils/flags.h"

#include <optional>

#include "support/fmt.h"

namespace utils {

namespace {

struct State {
  Translator translate;
  std::optional<std::vector<cli::Flag>> flags;
};

// Created on the first call and kept for the program's life; GetFlag and SetFlagTranslator both go
// through it.
State& Shared() {
  static State state;
  return state;
}

// With no translator set the id itself is the text; a numeric fill then formats it, so
// JobLimitFlag's text ending "Maximum: %d" is formatted with 200.
std::string Usage(const FlagRow& row, const Translator& translate) {
  std::string text = translate ? translate(row.usage_id) : std::string(row.usage_id);
  switch (row.fill.kind) {
    case UsageFill::kNone:
      return text;
    case UsageFill::kNumber:
      return support::Sprintf(text, row.fill.number);
    case UsageFill::kText:
      return support::Sprintf(text, row.fill.text);
  }
  // Reached only when the kind holds a value outside the enumerators.
  return text;
}

}  // namespace

void SetFlagTranslator(Translator translate) {
  Shared().translate = std::move(translate);
  // Empties the cache so the next GetFlag rebuilds it; a reference from an earlier GetFlag points
  // into the destroyed vector and must not be kept across this call.
  Shared().flags.reset();
}

const cli::Flag& GetFlag(FlagVar var) {
  State& state = Shared();
  // All rows are built at once, in table order, so a flag's position equals its FlagVar.
  if (!state.flags) {
    std::vector<cli::Flag> flags;
    flags.reserve(std::size(kFlagRows));
    for (const FlagRow& row : kFlagRows) {
      cli::Flag f;
      f.kind = row.kind;
      f.name = std::string(row.name);
      f.usage = Usage(row, state.translate);
      f.int_default = row.int_default;
      flags.push_back(std::move(f));
    }
    state.flags = std::move(flags);
  }
  // No range check: var must be one of the enumerators below kFlagVarCount.
  return (*state.flags)[var];
}

std::vector<cli::Flag> FlagList(std::initializer_list<FlagVar> vars) {
  std::vector<cli::Flag> flags;
  flags.reserve(vars.size());
  // Copies, so the list is the caller's own; a variable given twice appears twice.
  for (FlagVar v : vars) flags.push_back(GetFlag(v));
  return flags;
}

}  // namespace utils
