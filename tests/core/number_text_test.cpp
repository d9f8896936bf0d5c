#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace rzy {
namespace {

struct TextCase {
  std::string in;
  std::string out;
};

std::string Normalized(const std::string& text) {
  Sheet sheet;
  sheet[Field::R_In] = text;
  EXPECT_TRUE(NormalizeField(sheet, Field::R_In)) << text;
  return sheet[Field::R_In];
}

TEST(NormalizeField, ShowsWhatWasRead) {
  const std::vector<TextCase> cases = {
      {"50.0", "50"},        {"75 ohm", "75"},       {"1 2 3", "123"},
      {"12,5", "12"},        {"", "0"},              {"abc", "0"},
      {"-.5", "-0.5"},       {"1e3", "1000"},        {" 53.09", "53.09"},
      {"-  5.00", "-5"},     {" -5.00", "-5"},       {"1E-20", "1E-20"},
      {"1e22", "1E+22"},     {"+7", "7"},            {"1e", "1"},
      {"1e+", "1"},          {"2E-x", "2"},          {"5.", "5"},
      {".", "0"},            {"-", "0"},             {"-0", "0"},
      {"\t4\n2", "42"},      {"1.2.3", "1.2"},       {"1e1.5", "10"},
      {"0x10", "0"},         {"1e-400", "0"},        {"-1e-400", "0"},
      {"75.0 ohms", "75"},   {"30 deg", "30"},       {"1 e 2", "100"},
      {"0.000000000000000000000000000000000000000000000000001e60", "1000000000"},
      {"123456789012345678", "1.23456789012346E+17"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Normalized(c.in), c.out) << '"' << c.in << '"';
}

TEST(NormalizeField, KeepsANumberBeyondRangeAsTyped) {
  const std::vector<std::string> tooLarge = {
      "1e999", "-1e999", "1e99999999999999999999", std::string(400, '9'),
      // In range, but its 15-digit text would not read back.
      "1.7976931348623157e308"};
  for (const std::string& text : tooLarge) {
    Sheet sheet;
    sheet[Field::Zo] = text;
    EXPECT_FALSE(NormalizeField(sheet, Field::Zo)) << text;
    EXPECT_EQ(sheet[Field::Zo], text);
    EXPECT_FALSE(ReadLenient(text).has_value() && InRange(*ReadLenient(text))) << text;
  }
  EXPECT_EQ(Normalized("1e308"), "1E+308");
}

TEST(ReadStrict, ReadsEveryFormTheWritersUse) {
  EXPECT_EQ(ReadStrict(" 53.09"), 53.09);
  EXPECT_EQ(ReadStrict(" -5.00"), -5);
  EXPECT_EQ(ReadStrict("- 5.00"), -5);
  EXPECT_EQ(ReadStrict("-7"), -7);
  EXPECT_EQ(ReadStrict("1E-20"), 1e-20);
  EXPECT_EQ(ReadStrict("1E+22"), 1e22);
  EXPECT_EQ(ReadStrict("  0.333333333333333  "), 0.333333333333333);
  for (const char* other : {"", "  ", "abc", "inf", "nan", "-inf", "--5", "+5", "5 ohm", "1e999", "-"}) {
    EXPECT_TRUE(std::isnan(ReadStrict(other))) << '"' << other << '"';
  }
}

TEST(PlainText, WritesFifteenSignificantDigitsLikePercentG) {
  struct Case {
    double value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {50, "50"},
      {0.1, "0.1"},
      {53.09278350515464, "53.0927835051546"},
      {1.0 / 3, "0.333333333333333"},
      {-7, "-7"},
      {1e-20, "1E-20"},
      {1e22, "1E+22"},
      {1e15, "1E+15"},
      {123456789012345, "123456789012345"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.0, "0"},
      {-1.5e-300, "-1.5E-300"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainText(c.value), c.text) << c.value;
}

TEST(DisplayText, RoundsToTwoDecimalsHalfAwayFromZero) {
  struct Case {
    double value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0.5, " 0.50"},
      {0.0299738, " 0.03"},
      {30.4651612, " 30.47"},
      {1e-20, " 0.00"},
      {1234567.891, " 1234567.89"},
      {-5, " -5.00"},
      {-0.0, " 0.00"},
      {-0.004, " 0.00"},
      {-0.005, " -0.01"},
      {0.005, " 0.01"},
      {0.00499999, " 0.00"},
      // The double below 2.675 and 1.005 still rounds up: the half is judged
      // on the 15-digit form that the user typed.
      {2.675, " 2.68"},
      {1.005, " 1.01"},
      {-2.675, " -2.68"},
      {99.995, " 100.00"},
      {1e22, " 10000000000000000000000.00"},
      {1e23, " 100000000000000000000000.00"},
      {1234567890123.456, " 1234567890123.46"},
      {12345678901234.5, " 12345678901234.50"},
      {-1e300, " -1" + std::string(300, '0') + ".00"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayText(c.value), c.text) << c.value;
}

TEST(DisplayText, OfAFieldReadsItsNumberFirst) {
  EXPECT_EQ(DisplayText(std::string_view(" 53.09")), " 53.09");
  EXPECT_EQ(DisplayText(std::string_view("53.0927835051546")), " 53.09");
  EXPECT_EQ(DisplayText(std::string_view("- 5.00")), " -5.00");
  EXPECT_EQ(DisplayText(std::string_view("1E+22")), " 10000000000000000000000.00");
}

TEST(DisplayText, OfAFieldAgreesWithReadingItsNumberFirst) {
  for (const char* text : {"  0012.3450  ", "-0.005", "- 0.005", "1e2", "1E-2", ".5", "5.", "-0", "0.000",
                           "123456789012345678", "1234567890123.455", "12345678901234.5", "1e400",
                           "9.99999999999999E+300", "1E+301", "1E-301", " 2.675", "-2.675E0",
                           "2.67499999999999982236431605997495353221893310546875", "abc", "", "-", "1.2.3",
                           "5e", "5e+", " 1" "00000000000000000000000.00", "99.995", "0.0049999999999999"}) {
    const std::string_view field(text);
    EXPECT_EQ(DisplayText(field), DisplayText(ReadStrict(field))) << '"' << text << '"';
  }
}

TEST(Writers, NeverWriteATextFromANumberOutOfRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double value : {nan, inf, -inf, std::numeric_limits<double>::max()}) {
    EXPECT_FALSE(InRange(value));
    EXPECT_EQ(PlainText(value), "");
    EXPECT_EQ(DisplayText(value), "");
  }
  EXPECT_EQ(DisplayText(std::string_view("abc")), "");
  EXPECT_TRUE(InRange(1.7976931348623e308));
  EXPECT_TRUE(InRange(std::numeric_limits<double>::denorm_min()));
}

// C's own "%.15G", in the "C" locale that a test starts in; zero without a sign.
std::string PercentG15(double value) {
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return buffer;
}

// The hand-over between commands rests on this: whatever the writers write,
// both readers read back as the number it shows, and writing it again gives
// the same text.
TEST(Writers, TextsReadBackAsTheNumberTheyShow) {
  std::mt19937_64 random(20261222);
  std::vector<double> values = {0.0, -0.0, 1e-20, 0.005, -0.005, 2.675, 1e23, 1.7976931348623e308,
                                std::numeric_limits<double>::denorm_min(), 4.9e-324, 1e-310};
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-320, 305);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  }
  // Doubles next to 15-digit half-way points, where rounding could go wrong.
  std::uniform_int_distribution<std::int64_t> fifteenDigits(100000000000000, 999999999999999);
  for (int i = 0; i < 5000; ++i) {
    const std::string half = std::to_string(fifteenDigits(random)) + "5e" + std::to_string(exponent(random));
    const std::optional<double> nearest = ReadLenient(half);
    if (!nearest) continue;  // beyond the largest double
    values.insert(values.end(), {*nearest, std::nextafter(*nearest, 0.0), std::nextafter(*nearest, 1e300)});
  }
  std::uniform_int_distribution<std::int64_t> cents(-100000000, 100000000);
  for (int i = 0; i < 5000; ++i) values.push_back(static_cast<double>(cents(random)) / 1000.0);

  for (const double value : values) {
    ASSERT_TRUE(InRange(value)) << value;
    ASSERT_EQ(PlainText(value), PercentG15(value)) << value;
    for (const std::string& text : {PlainText(value), DisplayText(value)}) {
      const std::optional<double> lenient = ReadLenient(text);
      ASSERT_TRUE(lenient.has_value()) << text;
      ASSERT_EQ(*lenient, ReadStrict(text)) << text;
      Sheet sheet;
      sheet[Field::Zo] = text;
      ASSERT_TRUE(NormalizeField(sheet, Field::Zo)) << text;
      const std::string plain = sheet[Field::Zo];
      ASSERT_TRUE(NormalizeField(sheet, Field::Zo)) << text;
      ASSERT_EQ(sheet[Field::Zo], plain) << text;
    }
    const std::string display = DisplayText(value);
    ASSERT_EQ(DisplayText(std::string_view(display)), display) << value;
    ASSERT_EQ(DisplayText(std::string_view(PlainText(value))), display) << value;
    ASSERT_EQ(ReadStrict(PlainText(value)), ReadStrict(PlainText(ReadStrict(PlainText(value)))));
  }
}

}  // namespace
}  // namespace rzy
