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

// 1 when the press succeeded; 0 when it failed, and rzy_reason() says why;
// -1 for a group that does not exist.
EMSCRIPTEN_KEEPALIVE int rzy_press(int group) {
  if (group < 0 || group >= static_cast<int>(rzy::kAllGroups.size())) return -1;
  last = rzy::Calculate(static_cast<rzy::Group>(group), sheet);
  phrase = last ? rzy::ResultPhrase(sheet) : std::string();
  return last ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* rzy_reason() { return last.reason().c_str(); }

// The field to mend after a failed press (the order of rzy::Field), or -1.
EMSCRIPTEN_KEEPALIVE int rzy_failure_field() { return last.field() ? static_cast<int>(*last.field()) : -1; }

// The kind of the last failure (the order of rzy::FailureKind; 0 for none).
EMSCRIPTEN_KEEPALIVE int rzy_failure_kind() { return static_cast<int>(last.kind()); }

// The results of the last successful press in one phrase, for a screen reader.
EMSCRIPTEN_KEEPALIVE const char* rzy_phrase() { return phrase.c_str(); }

}  // extern "C"
