#pragma once

// The frequency box of the details: a number in MHz, or with a unit.

#include <string>
#include <string_view>

namespace rzy {

struct FrequencyReading {
  enum class State { Empty, Read, Refused };
  State state = State::Empty;
  double hertz = 0;     // > 0 and finite when Read
  std::string message;  // in plain words when Refused
};

// Reads the box's text: blanks around it are dropped; a number, with a
// decimal point or a decimal comma and an optional exponent ("2.45",
// "2,45", "1e3"); then, with or without a blank, an optional unit: Hz, kHz,
// MHz, GHz, or k, M, G alone, in any case. No unit means MHz. Empty (or
// blank) means no frequency yet. Refused, with a message, for anything else:
// an unknown unit, no number, a number not above zero, one beyond the double
// range, and a comma before exactly three digits ("1,000"), which may be a
// thousands separator. Follows no locale.
FrequencyReading ReadFrequency(std::string_view text);

}  // namespace rzy
