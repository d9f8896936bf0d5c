// The calculator as the page sees it: one sheet, its texts set and read by
// field number (the order of rzy::Field), and the four buttons by group
// number (the order of rzy::Group).

#include <emscripten/emscripten.h>

#include <string>

#include "commands/commands.h"
#include "layout/layout.h"
#include "layout/words.h"

namespace {

rzy::Sheet sheet;
std::string buffer;  // a text on its way in, however long
rzy::Outcome last = rzy::Outcome::Success();
std::string phrase;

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

// 1 when the press succeeded; else rzy_reason() says why.
EMSCRIPTEN_KEEPALIVE int rzy_press(int group) {
  switch (static_cast<rzy::Group>(group)) {
    case rzy::Group::Reflection: last = rzy::CalcReflection(sheet); break;
    case rzy::Group::Impedance: last = rzy::CalcImpedance(sheet); break;
    case rzy::Group::Admittance: last = rzy::CalcAdmittance(sheet); break;
    case rzy::Group::ReturnLoss: last = rzy::CalcReturnLoss(sheet); break;
    default: last = rzy::Outcome::Failure("No such button."); break;
  }
  phrase = last ? rzy::ResultPhrase(sheet) : std::string();
  return last ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* rzy_reason() { return last.reason().c_str(); }

// The field to mend after a failed press, or -1.
EMSCRIPTEN_KEEPALIVE int rzy_failure_field() { return last.field() ? static_cast<int>(*last.field()) : -1; }

// The results of the last successful press in one phrase, for a screen reader.
EMSCRIPTEN_KEEPALIVE const char* rzy_phrase() { return phrase.c_str(); }

}  // extern "C"
