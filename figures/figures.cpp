#include "figures/figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

#include "core/double_chars.h"
#include "core/number_text.h"

namespace rzy {

namespace {

constexpr std::array<std::string_view, kFigureCount> kNames = {
    "vswr", "mismatch_loss", "reflected_power", "z_magnitude", "z_angle", "z_normalised", "q", "series", "parallel",
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// A value's 15 significant digits and the power of ten of the first.
struct Digits {
  bool negative = false;
  std::array<char, 16> digits{};
  int count = 0;
  int exponent = 0;
  char At(int i) const { return i >= 0 && i < count ? digits[static_cast<std::size_t>(i)] : '0'; }
};

Digits DigitsOf(double value) {
  char buffer[32];
  const char* const end = chars::ToChars15(buffer, buffer + sizeof buffer, value);
  Digits d;
  const char* p = buffer;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.') d.digits[static_cast<std::size_t>(d.count++)] = *p;
  }
  // "e+xx" or "e-xxx"
  const bool negative = p + 1 < end && p[1] == '-';
  for (p += 2; p < end; ++p) d.exponent = d.exponent * 10 + (*p - '0');
  if (negative) d.exponent = -d.exponent;
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero; a carry out
// of the first digit raises the exponent.
void RoundTo(Digits& d, int keep) {
  if (keep >= d.count) return;
  const bool up = keep >= 0 && d.At(keep) >= '5';
  d.count = std::max(keep, 0);
  if (!up) return;
  int i = d.count - 1;
  for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
    return;
  }
  std::copy_backward(d.digits.begin(), d.digits.begin() + d.count, d.digits.begin() + d.count + 1);
  d.digits[0] = '1';
  ++d.count;
  ++d.exponent;
}

std::string Infinite(double value) { return std::string(value < 0 ? "-" : "").append(kInfinite); }

std::string ElementText(Element element, double value) {
  switch (element) {
    case Element::Inductor: return SiText(value, "H");
    case Element::Capacitor: return SiText(value, "F");
    case Element::None: break;
  }
  return std::string(kNone);
}

// The element whose reactance is `x` at ω, and its value.
std::pair<Element, double> ElementOf(double x, double omega) {
  if (x > 0) return {Element::Inductor, x / omega};
  if (x < 0) {
    const double product = omega * -x;  // zero where it underflows
    return {Element::Capacitor, product > 0 ? 1 / product : kInf};
  }
  return {Element::None, 0};
}

}  // namespace

double AngleDegrees(double y, double x) {
  if (x == 0) return y > 0 ? 90 : y < 0 ? -90 : 0;
  double angle = std::atan(y / x) * (180 / std::numbers::pi);
  if (x < 0) angle += y < 0 ? -180 : 180;
  return angle + 0.0;  // no -0
}

double Magnitude(double x, double y) {
  const double scale = std::max(std::fabs(x), std::fabs(y));
  if (scale == 0) return 0;
  x /= scale;
  y /= scale;
  return scale * std::sqrt(x * x + y * y);
}

std::string_view FigureName(Figure figure) { return kNames[static_cast<std::size_t>(figure)]; }

std::optional<Figure> FigureNamed(std::string_view name) {
  for (const Figure figure : kAllFigures) {
    if (FigureName(figure) == name) return figure;
  }
  return std::nullopt;
}

std::optional<Figures> FiguresOf(double zo, double r, double x, std::optional<double> hertz) {
  if (zo == 0 || !std::isfinite(zo) || !std::isfinite(r) || !std::isfinite(x)) return std::nullopt;
  Figures f;
  f.zo = zo;
  f.r = r;
  f.x = x;

  // Γ does not change when Zo, R and X are scaled alike: scaling them to at
  // most 1 keeps every square below overflow.
  const double scale = std::max({std::fabs(zo), std::fabs(r), std::fabs(x)});
  const double a = zo / scale;
  const double b = r / scale;
  const double c = x / scale;
  const double denominator = (b + a) * (b + a) + c * c;
  if (denominator == 0) {  // Z = -Zo
    f.gammaMagnitude = kInf;
    f.reflectedPower = kInf;
    f.active = true;
    f.vswr = 0;
  } else {
    f.gammaRe = ((b - a) * (b + a) + c * c) / denominator;
    f.gammaIm = 2 * a * c / denominator;
    f.reflectedPower = ((b - a) * (b - a) + c * c) / denominator;
    f.gammaMagnitude = std::sqrt(f.reflectedPower);
    f.gammaAngle = AngleDegrees(f.gammaIm, f.gammaRe);
    // 1 - |Γ|² without the cancellation near |Γ| = 1.
    const double transmitted = 4 * a * b / denominator;
    if (transmitted < 0) {
      f.active = true;
      f.vswr = 0;
    } else if (transmitted == 0) {
      f.totalReflection = true;
      f.vswr = kInf;
      f.mismatchLoss = kInf;
    } else {
      const double sum = 1 + f.gammaMagnitude;
      f.vswr = std::max(1.0, sum * sum / transmitted);
      f.mismatchLoss = std::max(0.0, -10 / std::numbers::ln10 * std::log(std::min(transmitted, 1.0)));
    }
  }

  f.zMagnitude = Magnitude(r, x);
  f.zAngle = AngleDegrees(x, r);
  f.zr = r / zo;
  f.zx = x / zo;

  if (r > 0) f.q = std::fabs(x) / r;
  else if (r < 0) f.activeQ = true;
  else if (x != 0) f.q = kInf;
  else f.qNone = true;

  if (hertz && *hertz > 0 && std::isfinite(*hertz)) {
    f.hasFrequency = true;
    f.hertz = *hertz;
    const double omega = 2 * std::numbers::pi * *hertz;
    std::tie(f.seriesElement, f.seriesValue) = ElementOf(x, omega);
    double xp = 0;
    if (x == 0) {
      f.parallelR = r;
    } else if (r == 0) {
      f.parallelR = kInf;
      xp = x;
    } else {  // (R² + X²)/R and (R² + X²)/X, with no square to overflow
      f.parallelR = r + x * (x / r);
      xp = x + r * (r / x);
    }
    std::tie(f.parallelElement, f.parallelValue) = ElementOf(xp, omega);
  }
  return f;
}

std::optional<Figures> FiguresOf(const Sheet& sheet, std::optional<double> hertz) {
  return FiguresOf(ReadStrict(sheet[Field::Zo]), ReadStrict(sheet[Field::R_In]), ReadStrict(sheet[Field::X_In]),
                   hertz);
}

std::string VswrText(const Figures& f) {
  if (f.active) return std::string(kActiveLoad);
  return std::isfinite(f.vswr) ? FixedText(f.vswr, 2) : Infinite(f.vswr);
}

FigureTexts TextsOf(const Figures& f) {
  const auto fixed = [](double value, int decimals, std::string_view unit) {
    if (!std::isfinite(value)) return Infinite(value);
    return FixedText(value, decimals).append(unit);
  };
  FigureTexts texts;
  auto set = [&](Figure figure, std::string text) { texts[static_cast<std::size_t>(figure)] = std::move(text); };

  set(Figure::Vswr, VswrText(f));
  set(Figure::MismatchLoss, f.active ? std::string(kActiveLoad) : fixed(f.mismatchLoss, 2, " dB"));
  set(Figure::ReflectedPower, f.totalReflection ? "100 %" : fixed(100 * f.reflectedPower, 2, " %"));
  set(Figure::ZMagnitude, fixed(f.zMagnitude, 2, " \u03a9"));
  set(Figure::ZAngle, fixed(f.zAngle, 2, "\u00b0"));

  std::string imaginary = fixed(f.zx, 3, "");
  const bool minus = imaginary.front() == '-';
  if (minus) imaginary.erase(0, 1);
  set(Figure::ZNormalised, fixed(f.zr, 3, "").append(minus ? " - j" : " + j").append(imaginary));

  if (f.activeQ) set(Figure::Q, std::string(kActiveLoad));
  else if (f.qNone) set(Figure::Q, std::string(kNone));
  else set(Figure::Q, fixed(f.q, 2, ""));

  if (f.x == 0) set(Figure::Series, std::string(kNone));
  else if (!f.hasFrequency) set(Figure::Series, std::string(kGiveFrequency));
  else set(Figure::Series, ElementText(f.seriesElement, f.seriesValue));

  if (f.x == 0) set(Figure::Parallel, SiText(f.r, "\u03a9").append(", ").append(kNone));
  else if (!f.hasFrequency) set(Figure::Parallel, std::string(kGiveFrequency));
  else set(Figure::Parallel, SiText(f.parallelR, "\u03a9").append(", ").append(ElementText(f.parallelElement, f.parallelValue)));
  return texts;
}

std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return Infinite(value);
  Digits d = DigitsOf(value);
  RoundTo(d, d.exponent + 1 + decimals);
  std::string text;
  const int integers = d.exponent + 1;  // digits before the point
  if (integers <= 0) text += '0';
  for (int i = 0; i < integers; ++i) text += d.At(i);
  if (decimals > 0) text += '.';
  for (int i = 0; i < decimals; ++i) text += d.At(integers + i);
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  return std::string(d.negative && !zero ? "-" : "").append(text);
}

std::string SiText(double value, std::string_view unit) {
  if (!std::isfinite(value)) return Infinite(value).append(" ").append(unit);
  Digits d = DigitsOf(value);
  RoundTo(d, 3);
  std::string text = d.negative && value != 0 ? "-" : "";
  if (value == 0) d.exponent = 0;
  static constexpr std::array<std::string_view, 10> kPrefixes = {"f", "p", "n", "\u00b5", "m", "", "k", "M", "G", "T"};
  const int group = d.exponent >= 0 ? d.exponent / 3 : -((2 - d.exponent) / 3);
  const int integers = d.exponent - 3 * group + 1;  // 1, 2 or 3
  std::string_view prefix;
  std::string exponent;
  if (group >= -5 && group <= 4) {
    prefix = kPrefixes[static_cast<std::size_t>(group + 5)];
    for (int i = 0; i < 3; ++i) {
      if (i == integers) text += '.';
      text += d.At(i);
    }
  } else {
    text.append(1, d.At(0)).append(".").append(1, d.At(1)).append(1, d.At(2));
    exponent = d.exponent < 0 ? "e-" : "e+";
    const int power = std::abs(d.exponent);
    if (power >= 100) exponent += static_cast<char>('0' + power / 100);
    exponent += static_cast<char>('0' + power / 10 % 10);
    exponent += static_cast<char>('0' + power % 10);
  }
  return text.append(exponent).append(" ").append(prefix).append(unit);
}

}  // namespace rzy
