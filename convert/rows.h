#pragma once

// The converter's table: one row per frequency point of a Touchstone file,
// the load's figures relative to a chosen Zo, as CSV or JSON text.

#include <array>
#include <optional>
#include <string>

#include "touchstone/touchstone.h"

namespace rzy::convert {

enum class TableFormat { Csv, Json };

// A row's eighteen cells, in the columns' order (frequency_hz, gamma_magnitude,
// ..., parallel_c_f); an empty cell is a figure that does not apply. No cell
// is NaN.
inline constexpr std::size_t kColumnCount = 18;
using Cells = std::array<std::optional<double>, kColumnCount>;

// The cells of a point on a line of `zo` ohms.
Cells CellsOf(const touchstone::Point& point, double zo);

class RowWriter {
 public:
  // zo: the reference of Γ, or empty for each point's own reference (the file's R).
  RowWriter(TableFormat format, std::optional<double> zo) : format_(format), zo_(zo) {}

  // What comes before the first row (the CSV header, JSON's "[").
  void Begin(std::string& out) const;
  // One row, with its newline.
  void Row(const touchstone::Point& point, std::string& out);
  // What comes after the last row (JSON's "]").
  void End(std::string& out) const;

 private:
  TableFormat format_;
  std::optional<double> zo_;
  bool first_ = true;
};

}  // namespace rzy::convert
