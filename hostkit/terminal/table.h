// A terminal table: rows are queued by Add and written by Print, every column but the last
// padded to its widest cell (by display width, colour sequences not counted), each cell
// followed by three blanks; the header line is written by the first Print only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostkit/terminal/writer.h"

namespace hostkit::terminal {

class Table {
 public:
  virtual ~Table() = default;
  // Queues a row; a cell holding line feeds becomes several physical rows.
  virtual void Add(std::vector<std::string> row) = 0;
  // Writes the queued rows (after the header line the first time) and empties the queue.
  virtual void Print() = 0;
};

class PrintableTable final : public Table {
 public:
  PrintableTable(Writer& writer, std::vector<std::string> headers);
  void Add(std::vector<std::string> row) override;
  void Print() override;

 private:
  // Appends the row's line to line.
  void PrintRow(std::string& line, const std::vector<std::string>& row, bool header);

  Writer* writer_;
  std::vector<std::string> headers_;
  bool header_printed_ = false;
  std::vector<size_t> max_sizes_;
  std::vector<std::vector<std::string>> rows_;
};

std::unique_ptr<Table> NewTable(Writer& writer, std::vector<std::string> headers);

}  // namespace hostkit::terminal
