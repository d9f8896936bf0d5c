#include "figures/figures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "commands/commands.h"
#include "figures/frequency.h"
#include "layout/words.h"
#include "tests/figures/figure_cases.h"

namespace rzy {
namespace {

// Every load of the table, pressed from impedance: the figures of the sheet
// the press leaves, at the box's frequency, show the table's texts, and the
// spoken phrase ends with the VSWR.
TEST(Figures, TableThroughAPress) {
  const auto cases = testing::ReadFigureCases(RZY_FIGURE_CASES);
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet;
    sheet[Field::Zo] = c.zo;
    sheet[Field::R_In] = c.r;
    sheet[Field::X_In] = c.x;
    ASSERT_TRUE(Calculate(Group::Impedance, sheet).ok());
    const FrequencyReading frequency = ReadFrequency(c.frequency);
    ASSERT_NE(frequency.state, FrequencyReading::State::Refused) << frequency.message;
    const auto figures = FiguresOf(sheet, frequency.state == FrequencyReading::State::Read
                                              ? std::optional<double>(frequency.hertz)
                                              : std::nullopt);
    ASSERT_TRUE(figures);
    const FigureTexts texts = TextsOf(*figures);
    ASSERT_EQ(c.figures.size(), kFigureCount);
    for (const auto& [name, expected] : c.figures) {
      const auto figure = FigureNamed(name);
      ASSERT_TRUE(figure) << name;
      EXPECT_EQ(TextOf(texts, *figure), expected) << name;
    }
    std::string vswr = c.figures.front().second;
    if (vswr == kInfinite) vswr = "infinite";
    const std::string phrase = ResultPhrase(sheet);
    EXPECT_TRUE(phrase.ends_with(", VSWR " + vswr)) << phrase;
  }
}

// The edges no press reaches, and the numbers a converter prints: never NaN,
// never a VSWR below 1, for loads from tiny to huge of either sign.
TEST(Figures, NumbersStayFiniteOrInfiniteOnPurpose) {
  EXPECT_FALSE(FiguresOf(0, 50, 0));
  EXPECT_FALSE(FiguresOf(50, NAN, 0));
  EXPECT_FALSE(FiguresOf(50, 0, INFINITY));

  const auto shortCircuit = FiguresOf(50, 0, 0, 1e6);
  ASSERT_TRUE(shortCircuit);
  EXPECT_TRUE(shortCircuit->totalReflection);
  EXPECT_TRUE(shortCircuit->qNone);
  EXPECT_EQ(shortCircuit->gammaAngle, 180);
  EXPECT_EQ(TextOf(TextsOf(*shortCircuit), Figure::Q), "none");
  EXPECT_EQ(TextOf(TextsOf(*shortCircuit), Figure::Parallel), "0.00 \u03a9, none");

  const auto minusZo = FiguresOf(50, -50, 0);  // Z + Zo = 0
  ASSERT_TRUE(minusZo);
  EXPECT_TRUE(minusZo->active);
  EXPECT_EQ(minusZo->vswr, 0);
  EXPECT_EQ(TextOf(TextsOf(*minusZo), Figure::ReflectedPower), "\u221e");

  const double values[] = {0, 1e-300, 1e-20, 0.01, 1, 50, 1e6, 1e20, 1e300, 1.7e308};
  for (const double zo : {50.0, 1e-300, 1e300, -75.0}) {
    for (const double r : values) {
      for (const double sr : {1.0, -1.0}) {
        for (const double x : values) {
          for (const double sx : {1.0, -1.0}) {
            const auto f = FiguresOf(zo, sr * r, sx * x, r == x ? 1e-300 : 2.4e9);
            if (!f) {
              ADD_FAILURE() << zo << " " << sr * r << " " << sx * x;
              continue;
            }
            const double numbers[] = {f->gammaRe, f->gammaIm, f->gammaMagnitude, f->gammaAngle, f->vswr,
                                      f->mismatchLoss, f->reflectedPower, f->zMagnitude, f->zAngle, f->zr,
                                      f->zx, f->q, f->seriesValue, f->parallelR, f->parallelValue};
            for (const double n : numbers) EXPECT_FALSE(std::isnan(n)) << zo << " " << sr * r << " " << sx * x;
            if (!f->active) {
              EXPECT_GE(f->vswr, 1);
              EXPECT_GE(f->mismatchLoss, 0);
              EXPECT_LE(f->gammaMagnitude, 1);
            }
            for (const std::string& text : TextsOf(*f)) {
              EXPECT_EQ(text.find("nan"), std::string::npos) << text;
              EXPECT_FALSE(text.empty());
            }
          }
        }
      }
    }
  }
}

TEST(Figures, NumberTexts) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case fixed[] = {
      {2.675, 2, "2.68"},  {9.995, 2, "10.00"},     {-0.001, 2, "0.00"},  {-0.125, 2, "-0.13"},
      {0, 3, "0.000"},     {1.953, 3, "1.953"},     {123456.789, 1, "123456.8"},
      {1e22, 2, "10000000000000000000000.00"},      {INFINITY, 2, "\u221e"}, {-INFINITY, 2, "-\u221e"},
  };
  for (const Case& c : fixed) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value;

  struct SiCase {
    double value;
    const char* text;
  };
  const SiCase si[] = {
      {1.03e-7, "103 nH"}, {2.45e-12, "2.45 pH"}, {151, "151 H"},       {999.6e-9, "1.00 \u00b5H"},
      {9.995e-13, "1.00 pH"}, {0.0204, "20.4 mH"}, {-1000, "-1.00 kH"}, {0, "0.00 H"},
      {1.5e-15, "1.50 fH"}, {999e12, "999 TH"},    {1.234e-18, "1.23e-18 H"}, {1e300, "1.00e+300 H"},
      {INFINITY, "\u221e H"},
  };
  for (const SiCase& c : si) EXPECT_EQ(SiText(c.value, "H"), c.text) << c.value;
}

}  // namespace
}  // namespace rzy
