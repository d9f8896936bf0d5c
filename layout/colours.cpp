#include "layout/colours.h"

#include <algorithm>
#include <cmath>

namespace rzy {
namespace {

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t Mix(std::uint8_t channel, double towardsWhite) {
  return static_cast<std::uint8_t>(std::lround(channel + (255 - channel) * towardsWhite));
}

Rgb Lightened(Rgb colour, double towardsWhite) {
  return {Mix(colour.red, towardsWhite), Mix(colour.green, towardsWhite), Mix(colour.blue, towardsWhite)};
}

}  // namespace

double Luminance(Rgb colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double Contrast(Rgb a, Rgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Mid grey's luminance: against it, black and white contrast alike.
bool IsDark(Rgb background) { return Luminance(background) < 0.179; }

Rgb ReadableOn(Rgb colour, Rgb background) {
  if (!IsDark(background) || Contrast(colour, background) >= kReadableContrast) return colour;
  // Contrast grows as the colour is mixed with white: find the least mix in
  // steps of one in 256, so the hue stays as saturated as it can.
  for (int step = 1; step <= 256; ++step) {
    const Rgb lighter = Lightened(colour, step / 256.0);
    if (Contrast(lighter, background) >= kReadableContrast) return lighter;
  }
  return {255, 255, 255};
}

}  // namespace rzy
