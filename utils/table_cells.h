// Cell formats shared by the output tables: times, cut descriptions, title case, yes/no
// words, the tags cell, and the message printed in place of an empty list; and the two-column
// table of a record's fields.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/terminal/ui.h"
#include "support/time.h"

namespace utils {

// "Mon Jan 2 15:04:05" in the time's own offset: no year, zone or fraction.
std::string ShortTime(const support::Time& t);
// "2006-01-02 15:04:05.5 +0100 CET": the fraction only when not zero (trailing zeros
// dropped), the zone's abbreviation "UTC" at offset 0, the local zone's when the offset is
// the local one at that instant, else the offset again.
std::string FullTime(const support::Time& t);
// Over 40 bytes: the first 40 bytes and "...". Bytes, not characters, are counted.
std::string CutDescription(std::string_view description);
// The first letter of every word upper-cased; a word starts after white space or an ASCII
// character that is neither a letter, a digit nor "_".
std::string TitleCase(std::string_view text);
// "true" or "false".
std::string FlagWord(bool value);
// "[TAGS]" and a "\n- <tag>" line per tag, for a table cell that splits into lines.
std::string tagsRow(const std::vector<std::string>& tags);
// The message in prompt colour followed by an empty line.
void SayEmptyList(hostkit::terminal::UI& ui, std::string_view message);

// A table of a record's fields: a name and a value a row, with no heading.
std::unique_ptr<hostkit::terminal::Table> RecordTable(hostkit::terminal::UI& ui);
// Ends a table with a row of `cells` empty cells and prints it.
void CloseAndPrint(hostkit::terminal::Table& table, size_t cells);

}  // namespace utils
