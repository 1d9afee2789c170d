// A terminal table: rows are queued by Add and written by Print, every column but the last
// padded to its widest cell (by display width, colour sequences not counted, cells wider than
// kMaxPaddedWidth left out), each cell followed by three blanks; the header line is written by
// the first Print only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/terminal/writer.h"

namespace hostkit::terminal {

// The widest cell, in display columns, that sets its column's width. A wider cell (a name of a
// megabyte from the service) is printed as it is, followed by the three blanks only, and widens
// no column: else every other row would be padded to it, and a table of a few hundred rows would
// print hundreds of megabytes. No real padded cell comes near it (labels, ids, names, times, cut
// descriptions; long values stand in last columns, which are not padded), and no terminal shows
// a line that wide, so ordinary tables print as they did.
inline constexpr size_t kMaxPaddedWidth = 1000;

class Table {
 public:
  virtual ~Table() = default;
  // Queues a row; a cell holding line feeds prints as several physical rows.
  virtual void Add(std::vector<std::string> row) = 0;
  // Writes the queued rows (after the header line the first time) and empties the queue.
  virtual void Print() = 0;
  // The bytes Print would write now: the header line when it is still due and the queued rows,
  // at the widths known so far. Widths only grow, so a row added never makes it smaller.
  virtual uint64_t PendingBytes() const = 0;
};

class PrintableTable final : public Table {
 public:
  PrintableTable(Writer& writer, std::vector<std::string> headers);
  void Add(std::vector<std::string> row) override;
  void Print() override;
  uint64_t PendingBytes() const override;
  // The rows queued, each kept as its cells however many lines they hold: a row without cells
  // queues nothing.
  size_t QueuedRows() const { return rows_.size(); }

 private:
  // Whether column c is padded: every column but the last, and no cell beyond the headers.
  bool Padded(size_t c) const;
  // Ends the cell of column c, of the given width, in line: its padding and three blanks.
  void EndCell(std::string& line, size_t c, size_t width) const;

  Writer* writer_;
  std::vector<std::string> headers_;
  std::vector<size_t> header_widths_;
  bool header_printed_ = false;
  // Per padded column, its widest cell of at most kMaxPaddedWidth, the header's and those of
  // the rows printed before included.
  std::vector<size_t> max_sizes_;
  std::vector<std::vector<std::string>> rows_;
  // The widths of the lines of the queued rows' padded cells, in the order Print writes them;
  // a width past kMaxPaddedWidth is kept as kMaxPaddedWidth + 1.
  std::vector<uint16_t> widths_;
  // Where each cell's next line starts, while a row is walked line by line.
  std::vector<size_t> next_;
  // Of the queued rows: their lines, the bytes of their cells, blanks after the cells and line
  // ends; and per padded column, how many of its cells' lines are padded and the sum of their
  // widths, which give its padding at any width (count * width - sum).
  uint64_t queued_lines_ = 0;
  uint64_t queued_bytes_ = 0;
  std::vector<uint64_t> padded_cells_;
  std::vector<uint64_t> padded_widths_;
};

std::unique_ptr<Table> NewTable(Writer& writer, std::vector<std::string> headers);

}  // namespace hostkit::terminal
