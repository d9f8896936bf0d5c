#include "figures/frequency.h"

#include <cmath>
#include <cstddef>

#include "core/double_chars.h"

namespace rzy {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

FrequencyReading Refuse(const char* message) {
  FrequencyReading reading;
  reading.state = FrequencyReading::State::Refused;
  reading.message = message;
  return reading;
}

// The unit's factor to hertz, or 0 for an unknown unit. Any case: a prefix
// letter alone, or before "hz".
double Factor(std::string_view unit) {
  if (unit.size() == 3 || unit.size() == 2) {
    if ((unit[unit.size() - 2] | 0x20) != 'h' || (unit.back() | 0x20) != 'z') return 0;
    if (unit.size() == 2) return 1;
    unit.remove_suffix(2);
  }
  if (unit.empty()) return 1e6;
  if (unit.size() != 1) return 0;
  switch (unit[0] | 0x20) {
    case 'k': return 1e3;
    case 'm': return 1e6;
    case 'g': return 1e9;
  }
  return 0;
}

}  // namespace

FrequencyReading ReadFrequency(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return {};

  // The number: a sign, digits with at most one separator, an exponent.
  std::string number(text);
  const std::size_t n = number.size();
  const bool negative = number[0] == '-';
  const std::size_t first = negative || number[0] == '+' ? 1 : 0;
  std::size_t i = first;
  std::size_t digits = 0;
  std::size_t comma = std::string::npos;
  bool separator = false;
  for (; i < n; ++i) {
    char& c = number[i];
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.' || c == ',') {
      if (separator) return Refuse("The frequency has more than one decimal separator");
      separator = true;
      if (c == ',') comma = i;
      c = '.';
    } else {
      break;
    }
  }
  if (digits == 0) return Refuse("The frequency needs a number, such as 2400 or 2.4 GHz");
  if (comma != std::string::npos && i - comma == 4) {
    return Refuse("A comma before three digits may be a thousands separator: write 1000 for a thousand, 1.000 for one");
  }
  if (i < n && (number[i] | 0x20) == 'e') {
    std::size_t j = i + 1;
    if (j < n && (number[j] == '-' || number[j] == '+')) ++j;
    if (j < n && IsDigit(number[j])) {
      while (j < n && IsDigit(number[j])) ++j;
      i = j;
    }
  }
  std::string_view unit = text.substr(i);
  while (!unit.empty() && IsBlank(unit.front())) unit.remove_prefix(1);
  const double factor = Factor(unit);
  if (factor == 0) return Refuse("Unknown unit: use Hz, kHz, MHz or GHz, or k, M or G");

  double value = 0;
  if (chars::FromChars(number.data() + first, number.data() + i, value).ec != std::errc()) {
    return Refuse("The frequency is beyond the range of numbers");
  }
  if (negative || value == 0) return Refuse("The frequency must be above zero");
  const double hertz = value * factor;
  if (!std::isfinite(hertz)) return Refuse("The frequency is beyond the range of numbers");
  FrequencyReading reading;
  reading.state = FrequencyReading::State::Read;
  reading.hertz = hertz;
  return reading;
}

}  // namespace rzy
