/*
 * Aligns tab-separated cells: the text is split into lines and cells, dropping the tabs, and
 * Format works one column at a time. For each run of consecutive lines that have a cell in that
 * column followed by another cell, the column's width is the widest such cell plus two. The run is
 * then laid out for the next column with that width kept open. Lines outside a run are written
 * with only the widths of the columns around them.
 */
#include "cli/columns.h"

#include <algorithm>
#include <vector>

namespace cli {

namespace {

using Line = std::vector<std::string_view>;  // the cells of one line

// Counts UTF-8 code points by skipping continuation bytes: "é" is two bytes but width 1.
size_t Width(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A cell counts only when another follows it, so a line's last cell is never padded.
bool HasCell(const Line& line, size_t column) { return column + 1 < line.size(); }

struct Aligner {
  const std::vector<Line>& lines;
  std::vector<size_t> widths;  // of the columns open around the lines being written
  std::string out;

  void Write(size_t from, size_t to) {
    for (size_t l = from; l < to; ++l) {
      const Line& line = lines[l];
      for (size_t c = 0; c < line.size(); ++c) {
        out += line[c];
        if (c < widths.size() && HasCell(line, c)) out.append(widths[c] - Width(line[c]), ' ');
      }
      // Newlines go only between lines; "a\n" splits into "a" and an empty line, so its trailing
      // newline comes back.
      if (l + 1 < lines.size()) out += '\n';
    }
  }

  // Lays out the lines [from, to) whose columns left of `column` are fixed already.
  void Format(size_t from, size_t to, size_t column) {
    size_t pending = from;
    for (size_t l = from; l < to;) {
      if (!HasCell(lines[l], column)) {
        ++l;
        continue;
      }
      Write(pending, l);
      size_t end = l;
      size_t width = 1;
      // Cells "ab" and "abcd" give width 6, so "ab" is followed by four spaces.
      for (; end < to && HasCell(lines[end], column); ++end)
        width = std::max(width, Width(lines[end][column]) + 2);
      widths.push_back(width);
      Format(l, end, column + 1);
      widths.pop_back();
      pending = l = end;
    }
    Write(pending, to);
  }
};

}  // namespace

std::string AlignColumns(std::string_view text) {
  std::vector<Line> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view line =
        text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    Line cells;
    size_t cell_start = 0;
    while (true) {
      size_t tab = line.find('\t', cell_start);
      if (tab == std::string_view::npos) {
        cells.push_back(line.substr(cell_start));
        break;
      }
      cells.push_back(line.substr(cell_start, tab - cell_start));
      cell_start = tab + 1;
    }
    lines.push_back(std::move(cells));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  Aligner aligner{lines, {}, {}};
  aligner.Format(0, lines.size(), 0);
  return std::move(aligner.out);
}

}  // namespace cli
