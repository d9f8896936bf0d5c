#pragma once

// Shortest round-trip reading and writing of doubles, as std::from_chars and
// std::to_chars do, with the same results in every build: the native ones,
// mingw-w64's and emscripten's (whose libc++ has only the integer ones).
// Reading is fast_float, the algorithm libstdc++'s own from_chars uses;
// writing is fmt. Both are header-only here, so nothing is added at run
// time. Neither follows the user's locale.

#include <system_error>

namespace rzy::chars {

struct ReadResult {
  const char* ptr;
  std::errc ec;
};

// As std::from_chars(first, last, value) for a decimal number (no "inf",
// "nan", hex or '+'): result_out_of_range, with `value` untouched, where the
// number overflows to an infinity or underflows to zero.
ReadResult FromChars(const char* first, const char* last, double& value);

// As std::to_chars(first, last, value, std::chars_format::scientific): the
// shortest digits that read back as `value`, "d.ddde+xx". The buffer must
// hold 32 characters; returns the end of the text.
char* ToCharsShortest(char* first, char* last, double value);

// As std::to_chars(first, last, value, std::chars_format::scientific, 14):
// 15 significant digits, correctly rounded.
char* ToChars15(char* first, char* last, double value);

}  // namespace rzy::chars
