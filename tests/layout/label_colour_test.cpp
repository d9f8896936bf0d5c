// The colour of a label's text on the Windows program's face colour.

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "layout/colours.h"
#include "layout/label_colour.h"

namespace rzy {
namespace {

auto Channels(Rgb colour) { return std::tuple(colour.red, colour.green, colour.blue); }

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kClassicFace = {212, 208, 200};
constexpr Rgb kYellow = {255, 255, 0};  // a high-contrast scheme's text

TEST(LabelColour, HighContrastGivesEveryLabelTheSystemsTextColour) {
  // The title's red would read on white, and is still not shown.
  for (const Rgb face : {kBlack, kWhite, kClassicFace}) {
    for (const std::optional<Rgb> own : {std::optional(kTitleRed), std::optional(kMakerBlue), std::optional<Rgb>()}) {
      EXPECT_EQ(Channels(LabelColour(own, face, kYellow, true)), Channels(kYellow));
    }
  }
}

TEST(LabelColour, WithoutHighContrastOwnColoursStayOnLightFacesAndReadOnDarkOnes) {
  for (const Rgb own : {kTitleRed, kMakerBlue}) {
    EXPECT_EQ(Channels(LabelColour(own, kClassicFace, kBlack, false)), Channels(own));
    EXPECT_EQ(Channels(LabelColour(own, kWhite, kBlack, false)), Channels(own));
    for (const Rgb face : {kBlack, Rgb{32, 32, 48}, Rgb{0, 0, 96}}) {
      EXPECT_LT(Contrast(own, face), kReadableContrast);  // as drawn before
      EXPECT_GE(Contrast(LabelColour(own, face, kWhite, false), face), kReadableContrast);
    }
  }
  EXPECT_EQ(Channels(LabelColour(std::nullopt, kBlack, kWhite, false)), Channels(kWhite));
}

}  // namespace
}  // namespace rzy
