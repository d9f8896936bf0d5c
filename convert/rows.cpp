#include "convert/rows.h"

#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <limits>

#include "core/double_chars.h"
#include "figures/figures.h"

namespace rzy::convert {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

const std::array<const char*, kColumnCount> kColumns = {
    "frequency_hz", "gamma_magnitude",  "gamma_angle_deg", "r_ohm",           "x_ohm",      "g_ms",
    "b_ms",         "return_loss_db",   "vswr",            "mismatch_loss_db", "z_magnitude_ohm", "z_angle_deg",
    "q",            "series_l_h",       "series_c_f",      "parallel_r_ohm",  "parallel_l_h", "parallel_c_f",
};

}  // namespace

Cells CellsOf(const touchstone::Point& point, double zo) {
  Cells cells;
  cells[0] = point.frequency_hz;
  // The load as an impedance; an open circuit has none.
  std::complex<double> z;
  bool open = false;
  switch (point.parameter) {
    case touchstone::Parameter::S:
      open = point.value == 1.0;
      if (!open) z = point.reference_ohm * (1.0 + point.value) / (1.0 - point.value);
      break;
    case touchstone::Parameter::Z:
      z = point.value;
      break;
    case touchstone::Parameter::Y:
      open = point.value == 0.0;
      if (!open) z = 1.0 / point.value;
      break;
  }
  if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) open = true;
  if (open) {
    // Γ = 1 on any line: every figure at its limit.
    cells[1] = 1.0;
    cells[2] = 0.0;
    cells[3] = kInf;
    cells[5] = 0.0;
    cells[6] = 0.0;
    cells[7] = 0.0;
    cells[8] = kInf;
    cells[9] = kInf;
    cells[10] = kInf;
    if (point.frequency_hz > 0) cells[15] = kInf;
    return cells;
  }
  const std::optional<Figures> figures = FiguresOf(zo, z.real(), z.imag(), point.frequency_hz);
  if (!figures) return cells;
  const Figures& f = *figures;
  const bool gammaFinite = std::isfinite(f.gammaMagnitude);
  cells[1] = f.gammaMagnitude;
  if (gammaFinite) cells[2] = f.gammaAngle;
  cells[3] = f.r;
  cells[4] = f.x;
  if (f.r == 0.0 && f.x == 0.0) {
    cells[5] = kInf;  // a short: no susceptance to speak of
  } else {
    const std::complex<double> y = 1.0 / z;
    cells[5] = 1000.0 * y.real();
    cells[6] = 1000.0 * y.imag();
  }
  if (gammaFinite) cells[7] = f.gammaMagnitude == 0.0 ? kInf : -20.0 * std::log10(f.gammaMagnitude);
  if (!f.active) {
    cells[8] = f.vswr;
    cells[9] = f.mismatchLoss;
  }
  cells[10] = f.zMagnitude;
  if (f.zMagnitude != 0.0) cells[11] = f.zAngle;
  if (!f.qNone && !f.activeQ) cells[12] = f.q;
  if (f.hasFrequency) {
    if (f.seriesElement == Element::Inductor) cells[13] = f.seriesValue;
    if (f.seriesElement == Element::Capacitor) cells[14] = f.seriesValue;
    cells[15] = f.parallelR;
    if (f.parallelElement == Element::Inductor) cells[16] = f.parallelValue;
    if (f.parallelElement == Element::Capacitor) cells[17] = f.parallelValue;
  }
  for (std::optional<double>& cell : cells) {
    if (cell && std::isnan(*cell)) cell.reset();
  }
  return cells;
}

namespace {

void AppendNumber(double value, bool json, std::string& out) {
  if (std::isinf(value)) {
    const char* text = value > 0 ? "inf" : "-inf";
    if (json) out += '"';
    out += text;
    if (json) out += '"';
    return;
  }
  if (value == 0.0) value = 0.0;  // no "-0"
  char buffer[32];
#if defined(__cpp_lib_to_chars)
  // The same text as chars::ToCharsShortest, several times faster where the
  // library has it.
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr);
#else
  out.append(buffer, chars::ToCharsShortest(buffer, buffer + sizeof buffer, value));
#endif
}

}  // namespace

void RowWriter::Begin(std::string& out) const {
  if (format_ == TableFormat::Csv) {
    for (const char* column : kColumns) {
      out += column;
      out += column == kColumns.back() ? '\n' : ',';
    }
  } else {
    out += "[";
  }
}

void RowWriter::Row(const touchstone::Point& point, std::string& out) {
  const Cells cells = CellsOf(point, zo_ ? *zo_ : point.reference_ohm);
  const bool json = format_ == TableFormat::Json;
  if (json) out += first_ ? "\n{" : ",\n{";
  first_ = false;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (json) {
      if (i > 0) out += ',';
      out += '"';
      out += kColumns[i];
      out += "\":";
      if (!cells[i]) out += "null";
      else AppendNumber(*cells[i], true, out);
    } else {
      if (i > 0) out += ',';
      if (cells[i]) AppendNumber(*cells[i], false, out);
    }
  }
  out += json ? "}" : "\n";
}

void RowWriter::End(std::string& out) const {
  if (format_ == TableFormat::Json) out += "\n]\n";
}

}  // namespace rzy::convert
