#pragma once

// Conversions between field texts and numbers.
//
// Every text that PlainText or DisplayText writes is read back by both
// ReadLenient and ReadStrict as the number it shows; the hand-over of values
// between commands rests on that. The period is the only decimal separator,
// whatever the user's locale.

#include <optional>
#include <string>
#include <string_view>

#include "core/sheet.h"

namespace rzy {

// Reads the number that a typed text begins with. Blanks, tabs and line feeds
// are dropped wherever they stand; then an optional sign, digits with at most
// one period, and an optional exponent (E or e, optional sign, digits) are
// read, and the rest is ignored. A text that begins with no number reads 0; a
// number too small for a double reads as zero. Empty when the number is
// beyond the double range ("1e999").
std::optional<double> ReadLenient(std::string_view text);

// Reads a text that PlainText or DisplayText wrote: one number, with blanks
// allowed around it and between a leading minus sign and the digits. NaN for
// any other text; the commands only ever hand it their own texts.
double ReadStrict(std::string_view text);

// True when the number can be written and read back: it is finite and its
// 15-digit form stays within the double range (1.7976931348623157E+308 would
// round up to 1.79769313486232E+308, which no longer reads as a double).
bool InRange(double value);

// The number with at most 15 significant digits and nothing added, as C's
// "%.15G" writes it ("50", "0.333333333333333", "1E-20", "-7"). Zero is "0",
// whatever its sign. An empty text when !InRange(value): the commands check
// their values first, so that never reaches a field.
std::string PlainText(double value);

// The display pattern " ##0.00": a blank, an optional minus sign, the integer
// part without grouping, and two decimals. Rounds half away from zero, judged
// on the number's 15-significant-digit form, so 2.675 shows " 2.68". A value
// that rounds to zero shows " 0.00", without a sign. An empty text when
// !InRange(value), as for PlainText.
std::string DisplayText(double value);

// The display text of the number that a field's text shows (read as
// ReadStrict reads it). A display text comes back unchanged.
std::string DisplayText(std::string_view fieldText);

// Rewrites the field as PlainText(ReadLenient(text)): "50.0" becomes "50",
// "75 ohm" becomes "75", "abc" becomes "0". When the number is out of range
// the field keeps its text and the result is false.
[[nodiscard]] bool NormalizeField(Sheet& sheet, Field field);

}  // namespace rzy
