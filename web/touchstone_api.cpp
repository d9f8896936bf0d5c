// A Touchstone file as the page reads it: its bytes fed in chunks, its points
// handed out in batches of ten numbers each, and the converter's CSV rows of
// points the page sends back. The reader streams, so the module's memory
// stays that of one chunk and one batch whatever the file's length.

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/rows.h"
#include "core/number_text.h"
#include "figures/figures.h"
#include "touchstone/touchstone.h"

namespace {

namespace ts = rzy::touchstone;

std::unique_ptr<ts::Reader> reader;
std::string name;
std::vector<char> chunk;
std::vector<double> batch;  // per point: hertz, value (re, im), reference, then the figures
ts::Parameter parameter = ts::Parameter::S;
std::string answer;

constexpr int kPerPoint = 10;

void Take(const ts::Point& point) {
  parameter = point.parameter;
  const rzy::convert::Cells cells = rzy::convert::CellsOf(point, point.reference_ohm);
  const auto cell = [&](std::size_t i) { return cells[i] ? *cells[i] : __builtin_nan(""); };
  // |Γ|, angle, R, X, return loss, VSWR
  for (const double n : {point.frequency_hz, point.value.real(), point.value.imag(), point.reference_ohm, cell(1),
                         cell(2), cell(3), cell(4), cell(7), cell(8)}) {
    batch.push_back(n);
  }
}

ts::Point PointOf(double hertz, double re, double im, double reference) {
  ts::Point point;
  point.frequency_hz = hertz;
  point.parameter = parameter;
  point.value = {re, im};
  point.reference_ohm = reference;
  return point;
}

}  // namespace

extern "C" {

// Room for `bytes` bytes: the file's name before rzy_file_open, a chunk
// before rzy_file_feed.
EMSCRIPTEN_KEEPALIVE char* rzy_file_chunk(int bytes) {
  chunk.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0) + 1);
  return chunk.data();
}

// Starts a file whose name (`name_bytes` bytes) is in the chunk, read at
// `port` (1 or 2).
EMSCRIPTEN_KEEPALIVE void rzy_file_open(int name_bytes, int port) {
  name.assign(chunk.data(), static_cast<std::size_t>(name_bytes));
  batch.clear();
  ts::Options options;
  options.ports = ts::PortsFromName(name);
  options.port = port == 2 ? 2 : 1;
  reader = std::make_unique<ts::Reader>(options, Take);
}

// Reads `bytes` bytes of the chunk (or, for -1, ends the file). Returns the
// count of points now in the batch, or -1 once the file has a fault; the
// points before the fault stay in the batch.
EMSCRIPTEN_KEEPALIVE int rzy_file_feed(int bytes) {
  if (!reader) return -1;
  batch.clear();
  const bool ok = bytes < 0 ? reader->Finish() : reader->Feed({chunk.data(), static_cast<std::size_t>(bytes)});
  return ok ? static_cast<int>(batch.size() / kPerPoint) : -1;
}

EMSCRIPTEN_KEEPALIVE const double* rzy_file_batch() { return batch.data(); }

EMSCRIPTEN_KEEPALIVE int rzy_file_ports() { return reader ? reader->ports() : 0; }

// The fault as "FILE:LINE: message".
EMSCRIPTEN_KEEPALIVE const char* rzy_file_error() {
  answer = reader ? name + ":" + std::to_string(reader->error().line) + ": " + reader->error().message : "";
  return answer.c_str();
}

// Room for `count` points of three numbers (hertz, re, im), for rzy_file_rows.
EMSCRIPTEN_KEEPALIVE double* rzy_file_points(int count) {
  batch.assign(static_cast<std::size_t>(count > 0 ? count : 0) * 3, 0.0);
  return batch.data();
}

// The converter's CSV rows of the points put in by rzy_file_points, relative
// to the file's reference, after the header where `header` is 1.
EMSCRIPTEN_KEEPALIVE const char* rzy_file_rows(double reference, int header) {
  rzy::convert::RowWriter writer(rzy::convert::TableFormat::Csv, std::nullopt);
  answer.clear();
  if (header) writer.Begin(answer);
  for (std::size_t i = 0; i + 2 < batch.size(); i += 3) {
    writer.Row(PointOf(batch[i], batch[i + 1], batch[i + 2], reference), answer);
  }
  return answer.c_str();
}

// What the calculator takes for a point: "Zo magnitude angle", the
// reflection's two-decimal texts relative to `zo` ohms (the file's
// reference when `zo` is 0). Empty where the point has no reflection.
EMSCRIPTEN_KEEPALIVE const char* rzy_file_reflection(double hertz, double re, double im, double reference,
                                                     double zo) {
  const double line = zo > 0 ? zo : reference;
  const rzy::convert::Cells cells = rzy::convert::CellsOf(PointOf(hertz, re, im, reference), line);
  answer.clear();
  if (cells[1] && cells[2]) {
    answer = rzy::PlainText(line) + " " + rzy::FixedText(*cells[1], 2) + " " + rzy::FixedText(*cells[2], 2);
  }
  return answer.c_str();
}

}  // extern "C"
