// The number texts rest on from_chars and to_chars for double; where the C++
// library lacks them, core/double_chars stands in. It must give what the
// standard ones give, to the character.

#include "core/double_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace rzy {
namespace {

std::string StdShortest(double v) {
  char buffer[64];
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr};
}
std::string Shortest(double v) {
  char buffer[64];
  return {buffer, chars::ToCharsShortest(buffer, buffer + sizeof buffer, v)};
}
std::string StdDigits15(double v) {
  char buffer[64];
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14).ptr};
}
std::string Digits15(double v) {
  char buffer[64];
  return {buffer, chars::ToChars15(buffer, buffer + sizeof buffer, v)};
}

// Reads a text both ways; false (with a message) where they differ.
::testing::AssertionResult ReadsAlike(std::string_view text) {
  double mine = -7.0;
  double theirs = -7.0;
  const auto a = chars::FromChars(text.data(), text.data() + text.size(), mine);
  const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
  if (a.ptr == b.ptr && a.ec == b.ec && std::bit_cast<std::uint64_t>(mine) == std::bit_cast<std::uint64_t>(theirs)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "\"" << text << "\" reads " << mine << " (ec " << static_cast<int>(a.ec)
                                       << ") instead of " << theirs << " (ec " << static_cast<int>(b.ec) << ")";
}

::testing::AssertionResult WritesAlike(double v) {
  const std::string shortest = Shortest(v);
  if (shortest != StdShortest(v)) {
    return ::testing::AssertionFailure() << shortest << " instead of " << StdShortest(v);
  }
  if (Digits15(v) != StdDigits15(v)) return ::testing::AssertionFailure() << Digits15(v) << " instead of " << StdDigits15(v);
  return ReadsAlike(shortest);
}

std::vector<double> PowersOfTwo() {
  std::vector<double> values;
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    for (const double v : {p, -p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)}) values.push_back(v);
  }
  return values;
}

TEST(DoubleChars, WritesAndReadsEveryPowerOfTwoAsTheStandardDoes) {
  for (const double v : PowersOfTwo()) ASSERT_TRUE(WritesAlike(v)) << std::hexfloat << v;
  for (const double v : {0.0, -0.0, 0.1, 2.675, 1e23, 5e-324, 1.7976931348623157e308, 9007199254740993.0}) {
    EXPECT_TRUE(WritesAlike(v)) << v;
  }
}

TEST(DoubleChars, WritesAndReadsAMillionRandomDoublesAsTheStandardDoes) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 1'000'000; ++i) {
    const double v = std::bit_cast<double>(random());
    if (!std::isfinite(v)) continue;
    ASSERT_TRUE(WritesAlike(v)) << std::hexfloat << v;
  }
}

TEST(DoubleChars, ReadsDecimalTextsAsTheStandardDoes) {
  // Hand-picked texts: out of range either way, at the edges of the range,
  // halves, and texts that are only partly a number or none at all.
  for (const char* text :
       {"1e400", "-1e400", "1e-400", "-1e-400", "2e-324", "2.4703282292062328e-324", "2.4703282292062327e-324",
        "4.9406564584124654e-324", "1.7976931348623158e308", "1.7976931348623159e308", "9e999", "0e999",
        "0.0e-99999", "1e-99999999999999999999", "1e99999999999999999999", "00000001e-400", "0.000e+400",
        "9007199254740993", "1e", "1e+", "1.5e-x", ".", "-", "", "-.", ".e5", "e5", "5.", ".5", "-0", "1.2.3",
        "12,5", "1 2", "0x10"}) {
    EXPECT_TRUE(ReadsAlike(text));
  }
  // Random decimal texts: 1 to 25 digits, a point anywhere, any exponent.
  std::mt19937_64 random(7);
  std::string text;
  for (int i = 0; i < 300'000; ++i) {
    text.clear();
    if (random() % 2) text += '-';
    const int digits = 1 + static_cast<int>(random() % 25);
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 4) {
      text += random() % 2 ? 'e' : 'E';
      const int exponent = static_cast<int>(random() % 760) - 380;
      text += std::to_string(exponent);
    }
    ASSERT_TRUE(ReadsAlike(text));
  }
}

}  // namespace
}  // namespace rzy
