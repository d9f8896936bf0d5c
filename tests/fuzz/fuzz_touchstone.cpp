// libFuzzer target over the Touchstone reader and the converter's rows.
//
// Input: one byte of options (bit 0: read port 2; bits 1-2: the ports the
// file's name gives, 0 to 3; bit 3: Γ on 75 ohms rather than the file's R),
// one byte of chunk size (1 to 256), then the file.
//
// The file, read in chunks of that size, must give the same points and the
// same fault as read whole; every point has a finite load, a reference above
// 0 and a frequency above the one before; and every row's printed numbers
// read back as the very doubles of its cells, with no "nan" anywhere.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "convert/rows.h"
#include "core/double_chars.h"
#include "touchstone/touchstone.h"

namespace {

using rzy::touchstone::Point;

std::uint64_t files = 0;

void ReportFiles() { std::fprintf(stderr, "files: %llu\n", static_cast<unsigned long long>(files)); }

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "touchstone: %s\n", what.c_str());
  std::abort();
}

struct Read {
  std::vector<Point> points;
  bool ok = false;
  rzy::touchstone::Error error;
};

Read ReadFile(std::string_view file, rzy::touchstone::Options options, std::size_t chunk) {
  Read read;
  rzy::touchstone::Reader reader(options, [&](const Point& point) { read.points.push_back(point); });
  for (std::size_t at = 0; at < file.size(); at += chunk) reader.Feed(file.substr(at, chunk));
  read.ok = reader.Finish();
  read.error = reader.error();
  return read;
}

bool Same(const Point& a, const Point& b) {
  return a.frequency_hz == b.frequency_hz && a.parameter == b.parameter && a.value == b.value &&
         a.reference_ohm == b.reference_ohm;
}

void CheckRow(const Point& point, double zo) {
  const rzy::convert::Cells cells = rzy::convert::CellsOf(point, zo);
  std::string row;
  rzy::convert::RowWriter(rzy::convert::TableFormat::Csv, zo).Row(point, row);
  if (row.find("nan") != std::string::npos) Finding("a row with nan: " + row);
  std::string_view rest(row.data(), row.size() - 1);  // without the newline
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::size_t comma = rest.find(',');
    const std::string_view cell = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (!cells[i]) {
      if (!cell.empty()) Finding("column " + std::to_string(i) + " should be empty: " + row);
      continue;
    }
    const double value = *cells[i];
    if (std::isinf(value)) {
      if (cell != (value > 0 ? "inf" : "-inf")) Finding("column " + std::to_string(i) + " should be inf: " + row);
      continue;
    }
    double back = 0;
    const auto result = rzy::chars::FromChars(cell.data(), cell.data() + cell.size(), back);
    if (result.ec != std::errc() || result.ptr != cell.data() + cell.size() || back != value) {
      Finding("column " + std::to_string(i) + " does not read back: " + row);
    }
  }
  if (!rest.empty()) Finding("more than the columns: " + row);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(ReportFiles);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  ++files;
  const rzy::touchstone::Options options{(data[0] >> 1) & 3, (data[0] & 1) ? 2 : 1};
  const bool zo75 = (data[0] & 8) != 0;
  const std::size_t chunk = data[1] + 1u;
  const std::string_view file(reinterpret_cast<const char*>(data) + 2, size - 2);

  const Read whole = ReadFile(file, options, file.size() + 1);
  const Read chunked = ReadFile(file, options, chunk);
  if (whole.ok != chunked.ok || whole.error.line != chunked.error.line ||
      whole.error.message != chunked.error.message || whole.points.size() != chunked.points.size()) {
    Finding("read in chunks of " + std::to_string(chunk) + " it gives another outcome: " + chunked.error.message);
  }
  if (!whole.ok && (whole.error.line == 0 || whole.error.message.empty())) Finding("a fault without its line or text");
  for (std::size_t i = 0; i < whole.points.size(); ++i) {
    const Point& point = whole.points[i];
    if (!Same(point, chunked.points[i])) Finding("point " + std::to_string(i) + " differs when read in chunks");
    if (!std::isfinite(point.frequency_hz) || point.frequency_hz < 0 ||
        (i > 0 && !(point.frequency_hz > whole.points[i - 1].frequency_hz))) {
      Finding("point " + std::to_string(i) + " has a frequency out of order");
    }
    if (!std::isfinite(point.value.real()) || !std::isfinite(point.value.imag()) || !(point.reference_ohm > 0) ||
        !std::isfinite(point.reference_ohm)) {
      Finding("point " + std::to_string(i) + " has a load or reference that is not finite");
    }
    CheckRow(point, zo75 ? 75.0 : point.reference_ohm);
  }
  return 0;
}
