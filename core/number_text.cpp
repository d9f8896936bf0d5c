#include "core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "core/double_chars.h"

namespace rzy {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsDroppedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Walks a text, skipping the blanks that ReadLenient drops, and keeps track
// of the span of the characters taken so far.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) { Skip(); }

  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void Pass() {  // a character that belongs to no number: a leading '+'
    ++pos_;
    Skip();
  }
  void Take() {
    if (taken_ == 0) begin_ = pos_;
    else if (pos_ != end_) blanksInside_ = true;
    ++taken_;
    end_ = ++pos_;
    Skip();
  }

  struct Mark {
    std::size_t pos, end, taken;
    bool blanksInside;
  };
  Mark Save() const { return {pos_, end_, taken_, blanksInside_}; }
  void Restore(const Mark& mark) {
    pos_ = mark.pos;
    end_ = mark.end;
    taken_ = mark.taken;
    blanksInside_ = mark.blanksInside;
  }

  // The characters taken, without the blanks among them.
  std::string_view Taken(std::string& storage) const {
    const std::string_view span = text_.substr(begin_, end_ - begin_);
    if (!blanksInside_) return span;
    storage.clear();
    for (const char c : span) {
      if (!IsDroppedBlank(c)) storage += c;
    }
    return storage;
  }

 private:
  void Skip() {
    while (pos_ < text_.size() && IsDroppedBlank(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t taken_ = 0;
  bool blanksInside_ = false;
};

// Whether a number text that from_chars found out of range is too large
// (rather than too small). The text is "[-]digits[.digits][e[+-]digits]" with
// a non-zero digit; out of range, its decimal order is beyond +-300, so a
// rough order (integer digits, or minus the zeros after the point) will do.
bool TooLargeRatherThanTooSmall(std::string_view number) {
  std::size_t i = number.front() == '-' ? 1 : 0;
  long long order = 0;
  while (i < number.size() && number[i] == '0') ++i;
  while (i < number.size() && IsDigit(number[i])) ++order, ++i;
  if (i < number.size() && number[i] == '.') {
    ++i;
    if (order == 0) {
      while (i < number.size() && number[i] == '0') --order, ++i;
    }
    while (i < number.size() && IsDigit(number[i])) ++i;
  }
  long long exponent = 0;
  if (i < number.size()) {  // the 'e'
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    constexpr long long kSaturated = 1'000'000'000;
    for (; i < number.size(); ++i) {
      if (exponent < kSaturated) exponent = exponent * 10 + (number[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return order + exponent > 0;
}

constexpr int kTextBuffer = 40;  // "-1.23456789012345e-308" and the like

}  // namespace

std::optional<double> ReadLenient(std::string_view text) {
  // Take the longest beginning that forms a number.
  NumberScanner in(text);
  if (in.Peek() == '-') in.Take();
  else if (in.Peek() == '+') in.Pass();  // from_chars takes no '+'
  bool anyDigit = false;
  bool seenPoint = false;
  while (IsDigit(in.Peek()) || (in.Peek() == '.' && !seenPoint)) {
    if (in.Peek() == '.') seenPoint = true;
    else anyDigit = true;
    in.Take();
  }
  if (!anyDigit) return 0.0;

  if (in.Peek() == 'e' || in.Peek() == 'E') {
    const NumberScanner::Mark beforeExponent = in.Save();
    in.Take();
    if (in.Peek() == '+' || in.Peek() == '-') in.Take();
    bool anyExponentDigit = false;
    while (IsDigit(in.Peek())) {
      anyExponentDigit = true;
      in.Take();
    }
    if (!anyExponentDigit) in.Restore(beforeExponent);  // "1e" or "1e+" is just 1
  }

  std::string storage;
  const std::string_view number = in.Taken(storage);
  double value = 0.0;
  const auto [end, ec] = chars::FromChars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    if (TooLargeRatherThanTooSmall(number)) return std::nullopt;
    return number.front() == '-' ? -0.0 : 0.0;
  }
  return value;
}

double ReadStrict(std::string_view text) {
  constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return kNotANumber;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);

  bool negative = false;
  if (text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
    const auto digits = text.find_first_not_of(' ');
    if (digits == std::string_view::npos) return kNotANumber;
    text.remove_prefix(digits);
  }
  // from_chars would also take a sign, "inf" and "nan": none of these is ours.
  if (!IsDigit(text.front()) && text.front() != '.') return kNotANumber;

  double value = 0.0;
  const auto [end, ec] = chars::FromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return kNotANumber;
  return negative ? -value : value;
}

bool InRange(double value) {
  if (!std::isfinite(value)) return false;
  if (std::fabs(value) < 1.7976931348623e308) return true;
  std::array<char, kTextBuffer> buffer{};
  const char* const written = chars::ToChars15(buffer.data(), buffer.data() + buffer.size(), value);
  double back = 0.0;
  const auto read = chars::FromChars(buffer.data(), written, back);
  return read.ec == std::errc();
}

namespace {

// A finite number rounded to 15 significant digits: value = ±d.ddd… × 10^exponent,
// the digits without trailing zeros (a zero is the digit "0").
struct Significant15 {
  bool negative = false;
  std::array<char, 17> digits{};
  int count = 0;
  int exponent = 0;
};

// Splits "[-]d[.ddd]e[+-]xx" as to_chars writes it in scientific form.
Significant15 FromScientific(const char* p, const char* end) {
  Significant15 number;
  number.negative = *p == '-';
  if (number.negative) ++p;
  for (; *p != 'e'; ++p) {
    if (*p != '.') number.digits[static_cast<std::size_t>(number.count++)] = *p;
  }
  ++p;
  const bool negativeExponent = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int exponent = 0;
  for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  number.exponent = negativeExponent ? -exponent : exponent;
  while (number.count > 1 && number.digits[static_cast<std::size_t>(number.count - 1)] == '0') {
    --number.count;
  }
  return number;
}

Significant15 Round15(double value) {
  std::array<char, kTextBuffer> buffer{};
  char* const first = buffer.data();
  char* const last = first + buffer.size();
  // Rounding the shortest text that reads back as the value (at most 17
  // digits, and cheaper to find) gives the value's own 15-digit rounding: no
  // 15-digit half-way point lies between the two, or a text as short as that
  // point would have been the shortest. Only a shortest text that ends on the
  // half itself leaves the side open. Subnormal numbers have wider gaps.
  if (std::fabs(value) >= std::numeric_limits<double>::min()) {
    const char* end = chars::ToCharsShortest(first, last, value);
    Significant15 number = FromScientific(first, end);
    if (number.count <= 15) return number;
    auto& digits = number.digits;
    if (!(number.count == 16 && digits[15] == '5')) {
      const bool up = digits[15] >= '5';
      number.count = 15;
      if (up) {
        int i = 15;
        while (i > 0 && digits[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i == 0) {  // 9.99…9 becomes 10
          digits[0] = '1';
          number.count = 1;
          ++number.exponent;
        } else {
          ++digits[static_cast<std::size_t>(i - 1)];
          number.count = i;
        }
      }
      while (number.count > 1 && digits[static_cast<std::size_t>(number.count - 1)] == '0') {
        --number.count;
      }
      return number;
    }
  }
  const char* end = chars::ToChars15(first, last, value);
  return FromScientific(first, end);
}

}  // namespace

std::string PlainText(double value) {
  if (!InRange(value)) return {};  // never a text like "inf"; callers check first
  if (value == 0.0) return "0";      // also a negative zero
  const Significant15 number = Round15(value);
  const char* const digits = number.digits.data();
  const int count = number.count;
  const int exponent = number.exponent;

  std::array<char, kTextBuffer> buffer{};
  char* out = buffer.data();
  const auto put = [&out](const char* from, int n) {
    for (int i = 0; i < n; ++i) *out++ = from[i];
  };
  const auto fill = [&out](char c, int n) {
    for (int i = 0; i < n; ++i) *out++ = c;
  };
  if (number.negative) *out++ = '-';
  if (exponent < -4 || exponent >= 15) {  // "%.15G" switches to the exponent form here
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      put(digits + 1, count - 1);
    }
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *out++ = '0';
    out = std::to_chars(out, buffer.data() + buffer.size(), magnitude).ptr;
  } else if (exponent < 0) {
    put("0.", 2);
    fill('0', -exponent - 1);
    put(digits, count);
  } else if (count <= exponent + 1) {
    put(digits, count);
    fill('0', exponent + 1 - count);
  } else {
    put(digits, exponent + 1);
    *out++ = '.';
    put(digits + exponent + 1, count - exponent - 1);
  }
  return std::string(buffer.data(), out);
}

namespace {

// A decimal text of at most 15 significant digits, read without going
// through a double: a double read from such a text rounds back to the same
// 15 digits, so DisplayText of the text is that of its digits. Empty for any
// text that is not a plain or display text of that kind, or whose order lies
// outside +-300, far from the subnormal numbers and the largest double.
std::optional<Significant15> ShortDecimal(std::string_view text) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };

  Significant15 number;
  skipBlanks();
  if (at(i) == '-') {
    number.negative = true;
    ++i;
    skipBlanks();
  }
  bool anyDigit = false;
  bool seenPoint = false;
  bool started = false;  // past the leading zeros
  int zerosPending = 0;  // zeros after the last significant digit so far
  int exponent = 0;
  int fractionDigits = 0;
  for (;; ++i) {
    const char c = at(i);
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    if (seenPoint) ++fractionDigits;
    if (!started) {
      if (c == '0') continue;
      started = true;
      exponent = seenPoint ? -fractionDigits : 0;
    } else if (!seenPoint) {
      ++exponent;
    }
    if (c == '0') {
      ++zerosPending;
      continue;
    }
    if (number.count + zerosPending + 1 > 15) return std::nullopt;
    for (; zerosPending > 0; --zerosPending) number.digits[static_cast<std::size_t>(number.count++)] = '0';
    number.digits[static_cast<std::size_t>(number.count++)] = c;
  }
  if (!anyDigit) return std::nullopt;
  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    const bool negative = at(i) == '-';
    if (at(i) == '-' || at(i) == '+') ++i;
    if (!IsDigit(at(i))) return std::nullopt;
    int power = 0;
    for (; IsDigit(at(i)); ++i) {
      if (power < 10000) power = power * 10 + (at(i) - '0');
    }
    exponent += negative ? -power : power;
  }
  skipBlanks();
  if (i != text.size()) return std::nullopt;
  if (!started) {
    number.digits[0] = '0';
    number.count = 1;
    return number;
  }
  if (exponent < -300 || exponent > 300) return std::nullopt;
  number.exponent = exponent;
  return number;
}

std::string Display(const Significant15& number) {
  const int exponent = number.exponent;  // the first digit stands for 10^exponent

  if (exponent >= 12) {  // nothing to round: the 15 digits reach two decimals at most
    std::string text = number.negative ? " -" : " ";
    const auto digits = std::string_view(number.digits.data(), static_cast<std::size_t>(number.count));
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    std::string all(digits);
    all.append(integerDigits + 2 - all.size(), '0');
    text.append(all, 0, integerDigits).append(".").append(all, integerDigits, 2);
    return text;
  }

  // The value counted in hundredths.
  std::uint64_t mantissa = 0;  // the 15 digits as an integer
  for (int i = 0; i < 15; ++i) {
    mantissa = mantissa * 10 + (i < number.count ? number.digits[static_cast<std::size_t>(i)] - '0' : 0);
  }
  const int dropped = 12 - exponent;
  std::uint64_t hundredths = 0;
  if (dropped <= 15) {
    std::uint64_t unit = 1;
    for (int i = 0; i < dropped; ++i) unit *= 10;
    hundredths = mantissa / unit + ((mantissa % unit) * 2 >= unit ? 1 : 0);  // half away from zero
  }  // else the value is far below 0.005 and rounds to zero

  std::array<char, kTextBuffer> buffer{};
  char* out = buffer.data();
  *out++ = ' ';
  if (number.negative && hundredths != 0) *out++ = '-';
  out = std::to_chars(out, out + 20, hundredths / 100).ptr;  // below 10^15, so it fits
  const auto cents = static_cast<int>(hundredths % 100);
  *out++ = '.';
  *out++ = static_cast<char>('0' + cents / 10);
  *out++ = static_cast<char>('0' + cents % 10);
  return std::string(buffer.data(), out);
}

}  // namespace

std::string DisplayText(double value) {
  if (!InRange(value)) return {};  // never a text like "nan"; callers check first
  return Display(Round15(value));
}

std::string DisplayText(std::string_view fieldText) {
  if (const std::optional<Significant15> number = ShortDecimal(fieldText)) return Display(*number);
  return DisplayText(ReadStrict(fieldText));
}

bool NormalizeField(Sheet& sheet, Field field) {
  const std::optional<double> value = ReadLenient(sheet[field]);
  if (!value || !InRange(*value)) return false;
  sheet[field] = PlainText(*value);
  return true;
}

}  // namespace rzy
