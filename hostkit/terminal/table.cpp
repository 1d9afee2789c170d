#include "hostkit/terminal/table.h"

#include <algorithm>
#include <string_view>

#include "hostkit/terminal/colors.h"
#include "hostkit/terminal/display_width.h"
#include "hostkit/terminal/visible_text.h"
#include "support/strings.h"

namespace hostkit::terminal {

namespace {

size_t CellWidth(const std::string& cell) { return DisplayWidth(Decolorize(cell)); }

}  // namespace

PrintableTable::PrintableTable(Writer& writer, std::vector<std::string> headers)
    : writer_(&writer),
      headers_(std::move(headers)),
      max_sizes_(headers_.size(), 0),
      padded_cells_(headers_.size(), 0),
      padded_widths_(headers_.size(), 0) {
  for (size_t c = 0; c < headers_.size(); ++c) Measure(c, CellWidth(headers_[c]));
}

bool PrintableTable::Measure(size_t c, size_t width) {
  if (width > kMaxPaddedWidth) return false;
  max_sizes_[c] = std::max(max_sizes_[c], width);
  return c + 1 < headers_.size();
}

void PrintableTable::Add(std::vector<std::string> row) {
  std::vector<std::vector<std::string>> lines;
  lines.reserve(row.size());
  size_t height = 0;
  for (const std::string& cell : row) {
    // Cells show what the service holds: its control characters are made visible, but for
    // the colour sequences a caller may add, and for the CR of a CR LF line end, so that a
    // text written with those line ends shows as its lines.
    std::string_view text = cell;
    std::string lf_ends;
    if (text.find("\r\n") != text.npos) {
      lf_ends = support::ReplaceAll(text, "\r\n", "\n");
      text = lf_ends;
    }
    lines.push_back(support::Split(VisibleText(text, true), "\n"));
    height = std::max(height, lines.back().size());
  }
  for (size_t i = 0; i < height; ++i) {
    std::vector<std::string> physical;
    physical.reserve(lines.size());
    for (const auto& cell_lines : lines)
      physical.push_back(i < cell_lines.size() ? cell_lines[i] : std::string());
    // The widths are taken as the rows come, so that PendingBytes knows them; cells beyond the
    // headers are printed unpadded and set no width.
    for (size_t c = 0; c < physical.size(); ++c) {
      queued_bytes_ += physical[c].size() + 3;
      if (c >= max_sizes_.size()) continue;
      const size_t width = CellWidth(physical[c]);
      if (Measure(c, width)) {
        ++padded_cells_[c];
        padded_widths_[c] += width;
      }
    }
    ++queued_bytes_;
    rows_.push_back(std::move(physical));
  }
}

uint64_t PrintableTable::PendingBytes() const {
  // Each queued row has a first cell, wrapped in its colour.
  uint64_t bytes = queued_bytes_ + rows_.size() * TableContentHeaderColor("").size();
  for (size_t c = 0; c + 1 < headers_.size(); ++c)
    bytes += max_sizes_[c] * padded_cells_[c] - padded_widths_[c];
  if (!header_printed_) {
    const size_t colour = HeaderColor("").size();
    for (size_t c = 0; c < headers_.size(); ++c) {
      bytes += colour + headers_[c].size() + 3;
      const size_t width = CellWidth(headers_[c]);
      if (c + 1 < headers_.size() && max_sizes_[c] > width) bytes += max_sizes_[c] - width;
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
    PrintRow(text, headers_, true);
    header_printed_ = true;
  }
  for (const auto& row : rows_) {
    PrintRow(text, row, false);
    if (text.size() >= kPiece) {
      writer_->Write(text);
      text.clear();
    }
  }
  if (!text.empty()) writer_->Write(text);
  rows_.clear();
  queued_bytes_ = 0;
  std::fill(padded_cells_.begin(), padded_cells_.end(), 0);
  std::fill(padded_widths_.begin(), padded_widths_.end(), 0);
}

void PrintableTable::PrintRow(std::string& line, const std::vector<std::string>& row, bool header) {
  for (size_t c = 0; c < row.size(); ++c) {
    const std::string& cell = row[c];
    if (header)
      line += HeaderColor(cell);
    else if (c == 0)
      line += TableContentHeaderColor(cell);
    else
      line += cell;
    // A cell wider than kMaxPaddedWidth is wider than its column: it gets no padding.
    if (c + 1 < headers_.size()) {
      const size_t width = CellWidth(cell);
      if (max_sizes_[c] > width) line.append(max_sizes_[c] - width, ' ');
    }
    line += "   ";
  }
  line += "\n";
}

std::unique_ptr<Table> NewTable(Writer& writer, std::vector<std::string> headers) {
  return std::make_unique<PrintableTable>(writer, std::move(headers));
}

}  // namespace hostkit::terminal
