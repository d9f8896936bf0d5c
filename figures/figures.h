#pragma once

// The figures of a load on a line of reference impedance Zo, computed straight
// from Zo, R and X in double precision, and their texts as the details show
// them. Every value is finite or an explicit edge: never NaN, never a negative
// VSWR.
//
// The edges:
// - |Γ| = 1 (R = 0, or a reactance alone): VSWR and mismatch loss are
//   infinite ("∞"), the reflected power is "100 %".
// - |Γ| > 1, that is R and Zo of opposite signs (R < 0 on a positive Zo, or
//   R > 0 on a negative Zo): the load gives power back. VSWR and mismatch
//   loss are "active load"; the reflected power is shown as it is (above
//   100 %). Γ, and so the chart's point, follow Γ = (Z − Zo)/(Z + Zo) for
//   any sign of Zo, as the window's reflection does.
// - Q = |X|/R: "∞" at R = 0 with X ≠ 0, "none" at R = X = 0, "active load"
//   for R < 0 (whatever Zo).
// - The series and parallel L or C need a frequency ("give a frequency");
//   where X = 0 there is no L or C ("none").

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/sheet.h"

namespace rzy {

// The nine figures, in the order the details show them.
enum class Figure : std::uint8_t {
  Vswr,
  MismatchLoss,
  ReflectedPower,
  ZMagnitude,
  ZAngle,
  ZNormalised,
  Q,
  Series,
  Parallel,
};

inline constexpr std::array kAllFigures = {
    Figure::Vswr,        Figure::MismatchLoss, Figure::ReflectedPower, Figure::ZMagnitude, Figure::ZAngle,
    Figure::ZNormalised, Figure::Q,            Figure::Series,         Figure::Parallel,
};

inline constexpr std::size_t kFigureCount = kAllFigures.size();

// The figure's name in code, pages and tables ("mismatch_loss").
std::string_view FigureName(Figure figure);

// The figure named `name`, if there is one.
std::optional<Figure> FigureNamed(std::string_view name);

// What an equivalent element is.
enum class Element : std::uint8_t {
  None,       // X = 0 (or no frequency: see Figures::hasFrequency)
  Inductor,   // value in henries
  Capacitor,  // value in farads
};

struct Figures {
  // The load as read.
  double zo = 0;
  double r = 0;
  double x = 0;

  // Γ = (Z − Zo)/(Z + Zo). gammaMagnitude is +∞ where Z = −Zo (then the
  // other three are 0); the angle is in degrees, in (−180, 180].
  double gammaRe = 0;
  double gammaIm = 0;
  double gammaMagnitude = 0;
  double gammaAngle = 0;

  bool active = false;      // |Γ| > 1: vswr and mismatchLoss are 0, not meaningful
  bool totalReflection = false;  // |Γ| = 1: vswr and mismatchLoss are +∞

  double vswr = 1;             // (1 + |Γ|)/(1 − |Γ|), ≥ 1, +∞ at |Γ| = 1 (or beyond a double)
  double mismatchLoss = 0;     // −10·log10(1 − |Γ|²) in dB, ≥ 0, +∞ at |Γ| = 1
  double reflectedPower = 0;   // |Γ|² as a fraction (1 is 100 %)

  double zMagnitude = 0;  // |Z| in ohms
  double zAngle = 0;      // arg Z in degrees, in (−180, 180]
  double zr = 0;          // z = Z/Zo = zr + j·zx
  double zx = 0;

  // Q = |X|/R for R > 0; +∞ for R = 0 with X ≠ 0; 0 for R = X = 0 (qNone)
  // and for R < 0 (activeQ).
  double q = 0;
  bool qNone = false;
  bool activeQ = false;

  // At a frequency: the series element (X alone) and the parallel
  // equivalent, R_p = (R² + X²)/R (+∞ at R = 0) in parallel with the element
  // of X_p = (R² + X²)/X. Values in henries or farads, each +∞ where it
  // leaves the double range.
  bool hasFrequency = false;
  double hertz = 0;
  Element seriesElement = Element::None;
  double seriesValue = 0;
  double parallelR = 0;
  Element parallelElement = Element::None;
  double parallelValue = 0;
};

// The figures of Z = r + jx on a line of Zo, at `hertz` if given (> 0).
// Empty when zo is 0 or a value is not finite.
std::optional<Figures> FiguresOf(double zo, double r, double x, std::optional<double> hertz = std::nullopt);

// The figures of the load a settled sheet shows: Zo, R_In and X_In as their
// boxes hold them. Empty where those texts do not read as numbers.
std::optional<Figures> FiguresOf(const Sheet& sheet, std::optional<double> hertz = std::nullopt);

// The figures' texts as the details show them, in kAllFigures' order:
// "3.00", "0.51 dB", "11.11 %", "117.38 Ω", "33.69°", "1.953 + j1.302",
// "0.67", "103 nH", "151 Ω, 2.45 pF", and the edge words "∞", "100 %",
// "active load", "none", "give a frequency".
using FigureTexts = std::array<std::string, kFigureCount>;
FigureTexts TextsOf(const Figures& figures);

// The VSWR's text alone, as TextsOf gives it.
std::string VswrText(const Figures& figures);

// One figure's text.
inline const std::string& TextOf(const FigureTexts& texts, Figure figure) {
  return texts[static_cast<std::size_t>(figure)];
}

// The edge words.
inline constexpr std::string_view kInfinite = "\u221e";
inline constexpr std::string_view kActiveLoad = "active load";
inline constexpr std::string_view kNone = "none";
inline constexpr std::string_view kGiveFrequency = "give a frequency";

// The angle of x + jy in degrees, in (-180, 180], from the one-argument
// arctangent (which every front end links already); 0 for 0.
double AngleDegrees(double y, double x);

// |x + jy|, without overflow.
double Magnitude(double x, double y);

// A number with `decimals` decimals, rounded half away from zero on its
// 15-significant-digit form ("-0.125" with 2 gives "-0.13"; no sign on a
// zero). "∞" or "-∞" beyond the double range.
std::string FixedText(double value, int decimals);

// A number with three significant digits and an SI prefix from f to T before
// the unit ("103 nH", "2.45 pF", "151 Ω", "-1.00 kΩ"); outside that range
// the exponent is written ("1.23e-18 F"). "∞ unit" beyond the double range.
std::string SiText(double value, std::string_view unit);

}  // namespace rzy
