#pragma once

// The window's colours on any background. On a light one they stand as the
// table gives them; on a dark one the same hue is lightened until its text
// reads (a contrast of at least 4.5 : 1, by WCAG's formula).

#include "layout/layout.h"

namespace rzy {

// WCAG's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(Rgb colour);

// WCAG's contrast ratio of two colours, 1 to 21.
double Contrast(Rgb a, Rgb b);

inline constexpr double kReadableContrast = 4.5;

// True for a background darker than mid grey, on which dark text fails.
bool IsDark(Rgb background);

// `colour` where the background is light, else the same hue mixed with white
// just enough to reach kReadableContrast against `background`.
Rgb ReadableOn(Rgb colour, Rgb background);

}  // namespace rzy
