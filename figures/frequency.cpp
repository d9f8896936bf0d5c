#include "figures/frequency.h"

#include <cmath>
#include <cstddef>

#include "core/double_chars.h"

namespace rzy {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

FrequencyReading Refuse(std::string message) {
  FrequencyReading reading;
  reading.state = FrequencyReading::State::Refused;
  reading.message = std::move(message);
  return reading;
}

// The unit's factor to hertz, or 0 for an unknown unit.
double Factor(std::string_view unit) {
  std::string lower;
  for (const char c : unit) lower += Lower(c);
  if (lower.empty() || lower == "m" || lower == "mhz") return 1e6;
  if (lower == "hz") return 1;
  if (lower == "k" || lower == "khz") return 1e3;
  if (lower == "g" || lower == "ghz") return 1e9;
  return 0;
}

}  // namespace

FrequencyReading ReadFrequency(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return {};

  // The number: a sign, digits with at most one separator, an exponent.
  std::string number;
  std::size_t i = 0;
  if (text[i] == '-' || text[i] == '+') number += text[i++];
  std::size_t digits = 0;
  std::size_t afterComma = 0;
  bool comma = false;
  bool separator = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      number += c;
      ++digits;
      if (comma) ++afterComma;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      comma = c == ',';
      number += '.';
    } else {
      break;
    }
  }
  if (digits == 0) return Refuse("The frequency needs a number, such as 2400 or 2.4 GHz");
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    return Refuse("The frequency has more than one decimal separator");
  }
  if (comma && afterComma == 3) {
    return Refuse("Write the frequency without a thousands separator: 1000 or 1.000, not 1,000");
  }
  if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (text[j] == '-' || text[j] == '+') exponent += text[j++];
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j) exponent += text[j];
      number += exponent;
      i = j;
    }
  }
  std::string_view unit = text.substr(i);
  while (!unit.empty() && IsBlank(unit.front())) unit.remove_prefix(1);
  const double factor = Factor(unit);
  if (factor == 0) {
    return Refuse("Unknown unit \u201c" + std::string(unit) + "\u201d: use Hz, kHz, MHz or GHz");
  }

  const bool negative = number.front() == '-';
  const char* first = number.data() + (number.front() == '-' || number.front() == '+' ? 1 : 0);
  double value = 0;
  const chars::ReadResult read = chars::FromChars(first, number.data() + number.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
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
