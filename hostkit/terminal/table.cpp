#include "hostkit/terminal/table.h"

#include <algorithm>
#include <string_view>

#include "hostkit/terminal/colors.h"
#include "hostkit/terminal/display_width.h"
#include "hostkit/terminal/visible_text.h"
#include "support/strings.h"

namespace hostkit::terminal {

namespace {

// A width past the cap is kept as kMaxPaddedWidth + 1: it pads nothing, whatever it is.
static_assert(kMaxPaddedWidth < UINT16_MAX);

size_t CellWidth(std::string_view cell) {
  // Most cells hold no colour sequence: those are measured without a copy.
  if (cell.find('\x1b') == cell.npos) return DisplayWidth(cell);
  return DisplayWidth(Decolorize(cell));
}

// Where a cell's next line starts while its row is walked line by line; kNoLine past its last
// line (a cell has one line more than it has line feeds).
constexpr size_t kNoLine = std::string::npos;

// The cell's line at next, moving next on; past the last line, the empty text.
std::string_view TakeLine(const std::string& cell, size_t& next) {
  if (next == kNoLine) return {};
  const size_t end = cell.find('\n', next);
  const std::string_view line(cell.data() + next, (end == cell.npos ? cell.size() : end) - next);
  next = end == cell.npos ? kNoLine : end + 1;
  return line;
}

// Walks a row as the physical lines it prints, as many as its tallest cell has: cell(c, line,
// present) for each cell of a line (present: the cell still has a line there; the empty text
// where it has not), then line_end(). next is the walk's room, kept by the caller.
template <class Cell, class LineEnd>
void WalkLines(const std::vector<std::string>& row, std::vector<size_t>& next, Cell&& cell,
               LineEnd&& line_end) {
  next.assign(row.size(), 0);
  for (bool more = true; more;) {
    more = false;
    for (size_t c = 0; c < row.size(); ++c) {
      const bool present = next[c] != kNoLine;
      const std::string_view line = TakeLine(row[c], next[c]);
      more |= next[c] != kNoLine;
      cell(c, line, present);
    }
    line_end();
  }
}

}  // namespace

PrintableTable::PrintableTable(Writer& writer, std::vector<std::string> headers)
    : writer_(&writer),
      headers_(std::move(headers)),
      max_sizes_(headers_.size(), 0),
      padded_cells_(headers_.size(), 0),
      padded_widths_(headers_.size(), 0) {
  header_widths_.reserve(headers_.size());
  for (size_t c = 0; c < headers_.size(); ++c) {
    header_widths_.push_back(CellWidth(headers_[c]));
    if (header_widths_[c] <= kMaxPaddedWidth) max_sizes_[c] = header_widths_[c];
  }
}

bool PrintableTable::Padded(size_t c) const { return c + 1 < headers_.size(); }

void PrintableTable::Add(std::vector<std::string> row) {
  if (row.empty()) return;
  for (std::string& cell : row) {
    // Cells show what the service holds: its control characters are made visible, but for
    // the colour sequences a caller may add, and for the CR of a CR LF line end, so that a
    // text written with those line ends shows as its lines.
    if (cell.find("\r\n") != cell.npos) cell = support::ReplaceAll(cell, "\r\n", "\n");
    // Copied into the cell's own buffer, which fits it when nothing was escaped: a queued cell
    // keeps no more room than its text.
    const std::string visible = VisibleText(cell, true);
    cell.assign(visible);
  }
  // The row is kept as its cells and split into lines again by Print; the widths are taken
  // here, line by line in the order Print writes them, so that PendingBytes knows them and
  // Print measures nothing. Cells beyond the headers, and the last column's, are not padded.
  WalkLines(
      row, next_,
      [this](size_t c, std::string_view line, bool present) {
        queued_bytes_ += line.size() + 3;
        if (!Padded(c)) return;
        const size_t width = present ? CellWidth(line) : 0;
        if (present) widths_.push_back(static_cast<uint16_t>(std::min(width, kMaxPaddedWidth + 1)));
        if (width > kMaxPaddedWidth) return;
        max_sizes_[c] = std::max(max_sizes_[c], width);
        ++padded_cells_[c];
        padded_widths_[c] += width;
      },
      [this] {
        ++queued_bytes_;
        ++queued_lines_;
      });
  rows_.push_back(std::move(row));
}

uint64_t PrintableTable::PendingBytes() const {
  // Each queued line has a first cell, wrapped in its colour.
  uint64_t bytes = queued_bytes_ + queued_lines_ * TableContentHeaderColor("").size();
  for (size_t c = 0; Padded(c); ++c) bytes += max_sizes_[c] * padded_cells_[c] - padded_widths_[c];
  if (!header_printed_) {
    const size_t colour = HeaderColor("").size();
    for (size_t c = 0; c < headers_.size(); ++c) {
      bytes += colour + headers_[c].size() + 3;
      if (Padded(c) && max_sizes_[c] > header_widths_[c])
        bytes += max_sizes_[c] - header_widths_[c];
    }
    ++bytes;
  }
  return bytes;
}

void PrintableTable::Print() {
  // The lines go out through one buffer, in pieces of about 64 KiB.
  constexpr size_t kPiece = 64 * 1024;
  std::string text;
  text.reserve(kPiece + kPiece / 4);
  if (!header_printed_) {
    for (size_t c = 0; c < headers_.size(); ++c) {
      text += HeaderColor(headers_[c]);
      EndCell(text, c, header_widths_[c]);
    }
    text += "\n";
    header_printed_ = true;
  }
  size_t measured = 0;
  for (const auto& row : rows_) {
    WalkLines(
        row, next_,
        [&](size_t c, std::string_view line, bool present) {
          if (c == 0)
            text += TableContentHeaderColor(line);
          else
            text += line;
          EndCell(text, c, present && Padded(c) ? widths_[measured++] : 0);
        },
        [&] {
          text += "\n";
          if (text.size() >= kPiece) {
            writer_->Write(text);
            text.clear();
          }
        });
  }
  if (!text.empty()) writer_->Write(text);
  rows_.clear();
  widths_.clear();
  queued_bytes_ = 0;
  queued_lines_ = 0;
  std::fill(padded_cells_.begin(), padded_cells_.end(), 0);
  std::fill(padded_widths_.begin(), padded_widths_.end(), 0);
}

void PrintableTable::EndCell(std::string& line, size_t c, size_t width) const {
  // A cell wider than kMaxPaddedWidth is wider than its column: it gets no padding.
  if (Padded(c) && max_sizes_[c] > width) line.append(max_sizes_[c] - width, ' ');
  line += "   ";
}

std::unique_ptr<Table> NewTable(Writer& writer, std::vector<std::string> headers) {
  return std::make_unique<PrintableTable>(writer, std::move(headers));
}

}  // namespace hostkit::terminal
