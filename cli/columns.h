// The column aligner that help output passes through: tab-separated cells are padded with
// blanks to the widest cell of their column plus 2, over runs of consecutive lines.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The text with every tab-terminated cell padded; the last cell of a line (after its last tab)
// is not part of a column and is written as it is. A column runs over the consecutive lines
// that have a cell in it; widths count characters (UTF-8 code points).
std::string AlignColumns(std::string_view text);

}  // namespace cli
