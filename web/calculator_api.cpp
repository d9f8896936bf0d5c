// The calculator as the page sees it: one sheet, its texts set and read by
// field number (the order of rzy::Field), and the four buttons by group
// number (the order of rzy::Group).

#include <emscripten/emscripten.h>

#include <string>

#include "commands/press.h"
#include "core/number_text.h"
#include "figures/frequency.h"
#include "figures/smith_chart.h"
#include "layout/layout.h"
#include "layout/words.h"

namespace {

rzy::Sheet sheet;
std::string buffer;  // a text on its way in, however long
rzy::Pressed last;
std::string details;  // the last answer of the details' functions

bool IsField(int field) { return field >= 0 && field < static_cast<int>(rzy::kFieldCount); }

}  // namespace

extern "C" {

// Room for a text of `bytes` bytes and its terminating zero, for the page to
// write into before rzy_set_text.
EMSCRIPTEN_KEEPALIVE char* rzy_text_buffer(int bytes) {
  buffer.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 0) + 1, '\0');
  return buffer.data();
}

// The field takes the text in the buffer.
EMSCRIPTEN_KEEPALIVE void rzy_set_text(int field) {
  if (IsField(field)) sheet[static_cast<rzy::Field>(field)] = buffer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rzy_text(int field) {
  return IsField(field) ? sheet[static_cast<rzy::Field>(field)].c_str() : "";
}

// 1 when the press succeeded; 0 when it failed, and rzy_reason() says why;
// -1 for a group that does not exist.
EMSCRIPTEN_KEEPALIVE int rzy_press(int group) {
  if (group < 0 || group >= static_cast<int>(rzy::kAllGroups.size())) return -1;
  last = rzy::Press(static_cast<rzy::Group>(group), sheet);
  sheet = last.sheet;
  return last.ok() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* rzy_reason() { return last.failure ? last.failure->reason.c_str() : ""; }

// The field to mend after a failed press (the order of rzy::Field), or -1.
EMSCRIPTEN_KEEPALIVE int rzy_failure_field() { return last.failure ? static_cast<int>(last.failure->field) : -1; }

// The kind of the last failure (the order of rzy::FailureKind; 0 for none).
EMSCRIPTEN_KEEPALIVE int rzy_failure_kind() {
  return static_cast<int>(last.failure ? last.failure->kind : rzy::FailureKind::None);
}

// The results of the last successful press in one phrase, for a screen reader.
EMSCRIPTEN_KEEPALIVE const char* rzy_phrase() { return last.phrase.c_str(); }

// The details of the load the sheet shows, at `hertz` (0 for none), one
// item a line: the nine figures' texts, the chart's name, and for a load on
// the chart its point's x and y, the VSWR circle's radius, the z label's x,
// y, anchor (0 start, 1 middle, 2 end) and text. Empty where the sheet's
// texts give no load.
EMSCRIPTEN_KEEPALIVE const char* rzy_details(double hertz) {
  details.clear();
  const auto figures = rzy::FiguresOf(sheet, hertz > 0 ? std::optional<double>(hertz) : std::nullopt);
  if (!figures) return "";
  for (const std::string& text : rzy::TextsOf(*figures)) details += text + "\n";
  details += rzy::ChartName(sheet);
  if (const auto load = rzy::chart::LoadOf(*figures)) {
    for (const double n : {load->point.x, load->point.y, load->vswr.radius, load->z.at.x, load->z.at.y,
                           static_cast<double>(load->z.anchor)}) {
      details += "\n" + rzy::PlainText(n);
    }
    details += "\n" + load->z.text;
  }
  return details.c_str();
}

// Reads the text last put in the buffer as the frequency box's: "" for an
// empty box, "=" and the hertz for a frequency, else the message to show.
EMSCRIPTEN_KEEPALIVE const char* rzy_frequency() {
  const rzy::FrequencyReading reading = rzy::ReadFrequency(buffer.c_str());
  using State = rzy::FrequencyReading::State;
  details = reading.state == State::Read ? "=" + rzy::PlainText(reading.hertz) : reading.message;
  return details.c_str();
}

// The Reflection boxes' texts, "magnitude angle", for a point of the chart
// in the plane of Γ; empty outside the unit circle.
EMSCRIPTEN_KEEPALIVE const char* rzy_reflection_at(double x, double y) {
  const auto texts = rzy::chart::ReflectionAt({x, y});
  details = texts ? texts->magnitude + " " + texts->angle : std::string();
  return details.c_str();
}

// The keyboard's point moved by the arrow keys' steps: "x\ny".
EMSCRIPTEN_KEEPALIVE const char* rzy_step(double x, double y, int right, int up) {
  const rzy::chart::Point p = rzy::chart::Step({x, y}, right, up);
  details = rzy::PlainText(p.x) + "\n" + rzy::PlainText(p.y);
  return details.c_str();
}

}  // extern "C"
