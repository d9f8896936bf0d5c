#include "core/double_chars.h"

#include <charconv>
#include <cmath>

#define FMT_HEADER_ONLY
// Formats parsed at compile time and no locale: only the code for double is linked.
#define FMT_STATIC_THOUSANDS_SEPARATOR 1
#include <fast_float/fast_float.h>
#include <fmt/compile.h>

namespace rzy::chars {

ReadResult FromChars(const char* first, const char* last, double& value) {
  double parsed = 0.0;
  const fast_float::from_chars_result result = fast_float::from_chars(first, last, parsed);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  // fast_float rounds an overflow to infinity and an underflow to zero where
  // std::from_chars reports them.
  bool nonZeroDigit = false;
  for (const char* p = first; p < result.ptr && *p != 'e' && *p != 'E'; ++p) {
    if (*p >= '1' && *p <= '9') nonZeroDigit = true;
  }
  if (std::isinf(parsed) || (parsed == 0.0 && nonZeroDigit)) return {result.ptr, std::errc::result_out_of_range};
  value = parsed;
  return {result.ptr, std::errc()};
}

char* ToCharsShortest(char* first, char* last, double value) {
  // fmt's "{}" writes the shortest digits, in fixed form ("0.001", "1500")
  // or in exponent form ("1.5e+16"): rewrite them in the exponent form.
  char shortest[40];
  const char* const end = fmt::format_to_n(shortest, sizeof shortest, FMT_COMPILE("{}"), value).out;
  const char* p = shortest;
  char* out = first;
  if (*p == '-') *out++ = *p++;
  int integerDigits = 0;
  int skippedZeros = 0;  // zeros before the first significant digit
  int digits = 0;
  int zerosPending = 0;  // zeros after the last significant digit so far
  bool seenPoint = false;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') {
      seenPoint = true;
      continue;
    }
    if (!seenPoint) ++integerDigits;
    if (digits == 0 && *p == '0') {
      ++skippedZeros;
      continue;
    }
    if (*p == '0') {
      ++zerosPending;
      continue;
    }
    for (; zerosPending > 0; --zerosPending, ++digits) *out++ = '0';
    *out++ = *p;
    if (digits++ == 0) *out++ = '.';
  }
  if (digits == 0) *out++ = '0';  // a zero
  else if (digits == 1) --out;    // no '.' after a single digit
  int exponent = digits == 0 ? 0 : integerDigits - 1 - skippedZeros;
  if (p < end) {  // the 'e'
    int power = 0;
    std::from_chars(p + 2, end, power);
    exponent += p[1] == '-' ? -power : power;
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, last, magnitude).ptr;
}

char* ToChars15(char* first, char* last, double value) {
  return fmt::format_to_n(first, static_cast<std::size_t>(last - first), FMT_COMPILE("{:.14e}"), value).out;
}

}  // namespace rzy::chars
