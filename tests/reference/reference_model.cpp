#include "tests/reference/reference_model.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/commands.h"

namespace rzy::reference {
namespace {

using Real = long double;
using Complex = std::complex<Real>;

// The commands' own constants: the π that turns degrees into radians (the
// double nearest 3.141592654), and the floor that replaces a quantity too
// close to zero, here a real part within 1e-10 of it.
constexpr double kCommandsPi = 3.141592654;
constexpr Real kFloor = static_cast<Real>(1e-20);
constexpr Real kGuard = 1e-10L;
constexpr Real kPi = 3.14159265358979323846264338327950288L;

// How far the commands' doubles may stray: a few units in the last place of
// every input, plus the commands' π of 3.141592654 in the angle of Γ (at most
// 2.4e-8 degrees).
constexpr Real kNudge = 1e-14L;
constexpr Real kSlack = 1e-12L;
constexpr Real kAngleSlack = 1e-7L;

// ---- Texts, through the C library.

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number that a typed text begins with once blanks, tabs and line feeds
// are dropped; 0 when it begins with none; empty beyond the double range.
std::optional<double> ReadTyped(std::string_view typed) {
  std::string text;
  for (const char c : typed) {
    if (c != ' ' && c != '\t' && c != '\n') text += c;
  }
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  bool digits = false;
  for (; end < text.size() && IsDigit(text[end]); ++end) digits = true;
  if (end < text.size() && text[end] == '.') {
    for (++end; end < text.size() && IsDigit(text[end]); ++end) digits = true;
  }
  if (!digits) return 0.0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    std::size_t last = exponent;
    while (last < text.size() && IsDigit(text[last])) ++last;
    if (last > exponent) end = last;
  }
  text.resize(end);
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

// The number as its text of 15 significant digits reads back (zero without
// a sign); empty when that text is beyond the double range.
std::optional<double> Fifteen(double value) {
  if (value == 0) return 0.0;
  char text[48];
  std::snprintf(text, sizeof text, "%.14e", value);
  const double back = std::strtod(text, nullptr);
  if (std::isinf(back)) return std::nullopt;
  return back;
}

std::string Plain(double value) {
  if (value == 0) return "0";
  char text[48];
  std::snprintf(text, sizeof text, "%.15G", value);
  return text;
}

// " ##0.00": the 15-digit decimal form, rounded to two decimals half away
// from zero on its decimal digits.
std::string Display(double value) {
  if (!std::isfinite(value)) return "(beyond range)";
  char text[48];
  std::snprintf(text, sizeof text, "%.14e", std::fabs(value));  // d.dddddddddddddde+xx
  const std::string digits = std::string(1, text[0]) + std::string(text + 2, 14);
  const int exponent = std::atoi(text + 17);
  std::string integer, fraction;
  if (exponent < 0) {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 >= 15) {
    integer = digits + std::string(static_cast<std::size_t>(exponent + 1 - 15), '0');
  } else {
    integer = digits.substr(0, static_cast<std::size_t>(exponent + 1));
    fraction = digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
  std::string kept = "0" + integer + fraction.substr(0, 2);
  if (fraction[2] >= '5') {
    std::size_t i = kept.size();
    while (kept[--i] == '9') kept[i] = '0';
    ++kept[i];
  }
  const std::size_t first = std::min(kept.find_first_not_of('0'), kept.size() - 3);
  kept.erase(0, first);
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  return std::string(value < 0 && !zero ? " -" : " ") + kept.substr(0, kept.size() - 2) + "." +
         kept.substr(kept.size() - 2);
}

// The number a text of the sheet shows; NaN for a text that is no number.
double ReadShown(const std::string& shown) {
  if (shown.empty() || !IsDigit(shown.back()) || shown.find_first_of("xX") != std::string::npos) return NAN;
  const char* const begin = shown.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  return end == begin + shown.size() ? value : NAN;
}

// ---- The formulas.

// How close a computation comes to the limits of the double range, as the
// largest of |v| / sqrt(DBL_MAX) for a value that is squared and |v| / DBL_MAX
// for one that is kept.
struct Peak {
  Real ratio = 0;
  void Squared(Real value) { ratio = std::max(ratio, std::fabs(value) / 1.3407807929942596e154L); }
  void Kept(Real value) { ratio = std::max(ratio, std::fabs(value) / static_cast<Real>(DBL_MAX)); }
  bool MayLeave() const { return ratio > 1 - 1e-6L; }
  bool MustLeave() const { return ratio > 1 + 1e-6L; }
};

Real Degrees(Real radians) {
  Real degrees = radians * 180 / kPi;
  while (degrees <= -180) degrees += 360;
  while (degrees > 180) degrees -= 360;
  return degrees;
}

// Γ = (z - 1) / (z + 1), z = Z / Zo: |Γ| (at least the floor), -20 log10 |Γ|,
// the angle in degrees, and how large the rounding of z - 1 in doubles can
// be beside z - 1 itself. The angles of numerator and denominator are
// one-argument arctangents: a real part within 1e-10 of zero counts as the
// floor, and the denominator's angle is a half turn off when its real part
// is negative. NaN at z = -1.
std::array<Real, 4> GammaOfZ(const std::array<Real, 3>& in, Peak& peak) {
  const auto [zo, r, x] = in;
  const Complex z = Complex(r, x) / zo;
  Complex num = z - Real(1);
  Complex den = z + Real(1);
  for (const Real part : {num.real(), num.imag(), den.real()}) peak.Squared(part);
  peak.Kept(std::norm(num));
  peak.Kept(std::norm(den));
  if (den == Complex(0)) return {NAN, NAN, NAN, NAN};
  const Real magnitude = std::max(std::abs(num) / std::abs(den), kFloor);
  const Real noise = std::abs(num) > 0 ? kNudge * (std::abs(z) + 1) / std::abs(num) : 1;
  if (std::fabs(num.real()) < kGuard) num.real(kFloor);
  if (std::fabs(den.real()) < kGuard) den.real(kFloor);
  if (den.real() < 0) den = -den;
  return {magnitude, -20 * std::log10(magnitude), Degrees(std::arg(num) - std::arg(den)), noise};
}

// Y = 1000 / Z in millisiemens.
std::array<Real, 2> YOfZ(const std::array<Real, 2>& in, Peak& peak) {
  peak.Squared(in[0]);
  peak.Squared(in[1]);
  peak.Kept(in[0] * in[0] + in[1] * in[1]);
  const Complex y = Real(1000) / Complex(in[0], in[1]);
  return {y.real(), y.imag()};
}

// Z = Zo (1 + Γ) / (1 - Γ) with Γ = m e^(jα). Real parts within 1e-10 of zero
// count as the floor; the angles are one-argument arctangents, so Z / Zo
// changes sign when exactly one of the real parts is negative.
std::array<Real, 2> ZOfGamma(const std::array<Real, 3>& in, Peak& peak) {
  const auto [zo, m, alpha] = in;
  const Complex gamma(m * std::cos(alpha), m * std::sin(alpha));
  Complex num = Real(1) + gamma;
  Complex den = Real(1) - gamma;
  for (const Real part : {num.real(), num.imag(), den.real()}) peak.Squared(part);
  if (std::fabs(num.real()) < kGuard) num.real(kFloor);
  if (std::fabs(den.real()) < kGuard) den.real(kFloor);
  peak.Kept(std::norm(num));
  peak.Kept(std::norm(den));
  Complex z = num / den;
  if ((num.real() < 0) != (den.real() < 0)) z = -z;
  peak.Kept(std::abs(z));
  peak.Kept(zo * std::abs(z));
  return {zo * z.real(), zo * z.imag()};
}

// Z = 1000 / Y, Y = G + jB in millisiemens.
std::array<Real, 2> ZOfY(const std::array<Real, 2>& in, Peak& peak) {
  const std::array<Real, 2> z = YOfZ(in, peak);
  peak.Kept(z[0]);
  peak.Kept(z[1]);
  return z;
}

// ---- Comparing.

struct Range {
  Real low, high;
};

// The outputs of f at the inputs, and, once asked, their spread over the
// corners of a box of kNudge (relative, or absolute where a nudge is given)
// around them. Outputs marked as angles are taken within a half turn of the
// nominal one.
template <std::size_t N, std::size_t K>
class Spread {
 public:
  using Fn = std::array<Real, K> (*)(const std::array<Real, N>&, Peak&);

  Spread(Fn f, std::array<Real, N> in, std::array<Real, N> absolute = {}, std::array<bool, K> angles = {})
      : f_(f), in_(in), absolute_(absolute), angles_(angles), nominal_(f(in, peak_)) {}

  const Peak& peak() const { return peak_; }
  Real nominal(std::size_t k) const { return nominal_[k]; }

  Range range(std::size_t k) {
    if (!spread_) {
      spread_.emplace();
      for (std::size_t i = 0; i < K; ++i) (*spread_)[i] = {nominal_[i], nominal_[i]};
      for (unsigned corner = 0; corner < (1u << N); ++corner) {
        std::array<Real, N> in = in_;
        for (std::size_t i = 0; i < N; ++i) {
          const Real sign = (corner >> i) & 1 ? 1 : -1;
          in[i] += sign * (absolute_[i] != 0 ? absolute_[i] : kNudge * std::fabs(in[i]));
        }
        Peak ignored;
        std::array<Real, K> out = f_(in, ignored);
        for (std::size_t i = 0; i < K; ++i) {
          if (angles_[i]) out[i] += 360 * std::round((nominal_[i] - out[i]) / 360);
          (*spread_)[i].low = std::min((*spread_)[i].low, out[i]);
          (*spread_)[i].high = std::max((*spread_)[i].high, out[i]);
        }
      }
    }
    return (*spread_)[k];
  }

 private:
  Fn f_;
  std::array<Real, N> in_;
  std::array<Real, N> absolute_;
  std::array<bool, K> angles_;
  Peak peak_;
  std::array<Real, K> nominal_;
  std::optional<std::array<Range, K>> spread_;
};

// Whether a shown text is the display text of some value in the range
// widened by `slack`.
bool Shows(const std::string& shown, Range range, Real slack) {
  const Real low = range.low - slack, high = range.high + slack;
  if (!(std::fabs(low) < DBL_MAX && std::fabs(high) < DBL_MAX)) return false;
  const double value = ReadShown(shown);
  // Well inside the half hundredth around the shown number, where even the
  // 15-digit form of a value cannot round elsewhere: no texts to write.
  if (std::fabs(value) < 1e9 && low > value - 0.00499L && high < value + 0.00499L) return true;
  return ReadShown(Display(static_cast<double>(low))) <= value && value <= ReadShown(Display(static_cast<double>(high)));
}

template <std::size_t N, std::size_t K>
bool Shows(const std::string& shown, Spread<N, K>& spread, std::size_t k, Real slack) {
  const Real nominal = spread.nominal(k);
  return Shows(shown, {nominal, nominal}, slack) || Shows(shown, spread.range(k), slack);
}

// An angle also in its other turns, unless it is exactly 0 or a half turn.
template <std::size_t N, std::size_t K>
bool ShowsAngle(const std::string& shown, Spread<N, K>& spread, std::size_t k, bool exact, Real noise) {
  if (Shows(shown, spread, k, kAngleSlack)) return true;
  const Real slack = kAngleSlack + noise;
  if (Shows(shown, spread.range(k), slack)) return true;
  if (exact) return false;
  const double value = ReadShown(shown);
  for (const Real turn : {-360.0L, 360.0L}) {
    if (Shows(Display(value + static_cast<double>(turn)), spread.range(k), slack)) return true;
  }
  return false;
}

std::string Name(std::optional<Field> field) { return field ? std::string(FieldName(*field)) : "no field"; }

class Model {
 public:
  Model(const Sheet& before, const Sheet& after, const Outcome& outcome)
      : before_(before), after_(after), outcome_(outcome) {}

  std::string Run(Group button) {
    switch (button) {
      case Group::Impedance: return PressImpedance();
      case Group::Reflection: return PressReflection();
      case Group::ReturnLoss: return PressReturnLoss();
      case Group::Admittance: return PressAdmittance();
    }
    return "no such button";
  }

 private:
  bool failed() const { return !outcome_.ok(); }

  std::string Shown(Field field) const { return std::string(FieldName(field)) + " = \"" + after_[field] + "\""; }

  std::string MustFail(std::optional<Field> field, const std::string& why) const {
    if (!failed()) return "the press succeeded although " + why;
    if (field && outcome_.field() != field) return "the failure names " + Name(outcome_.field()) + " although " + why;
    return {};
  }

  std::string Unexplained() const {
    return "the press failed (" + outcome_.reason() + ", " + Name(outcome_.field()) +
           ") where the formulas give a result";
  }

  // The typed fields, read as the commands read them, in their order; a
  // number beyond range stops the press at its field.
  std::optional<std::string> Typed(std::initializer_list<std::pair<Field, double*>> fields) const {
    for (const auto& [field, value] : fields) {
      const std::optional<double> typed = ReadTyped(before_[field]);
      const std::optional<double> fifteen = typed ? Fifteen(*typed) : std::nullopt;
      if (!fifteen) return MustFail(field, std::string(FieldName(field)) + " holds a number beyond range");
      *value = *fifteen;
    }
    return std::nullopt;
  }

  std::string PressImpedance() {
    double zo = 0, r = 0, x = 0;
    if (auto problem = Typed({{Field::Zo, &zo}, {Field::R_In, &r}, {Field::X_In, &x}})) return *problem;
    return Impedance(zo, r, x, true);
  }

  std::string PressReflection() {
    double zo = 0, m = 0, angle = 0;
    if (auto problem = Typed({{Field::Zo, &zo}, {Field::RhoMagIn, &m}, {Field::RhoAngIn, &angle}})) return *problem;
    return Reflection(zo, std::min(m, 1.0), angle);
  }

  std::string PressReturnLoss() {
    double zo = 0, loss = 0, angle = 0;
    if (auto problem = Typed({{Field::Zo, &zo}, {Field::RetLossIn, &loss}})) return *problem;
    // |Γ| = 10^(-L/20), handed on with two decimals: either rounding of a
    // value on a rounding point will do.
    Spread<1, 1> magnitude([](const std::array<Real, 1>& in, Peak& peak) -> std::array<Real, 1> {
      const Real m = std::pow(10.0L, -in[0] / 20);
      peak.Kept(m);
      return {m};
    }, {loss});
    if (magnitude.peak().MayLeave() && failed()) return {};
    if (magnitude.peak().MustLeave()) return MustFail(Field::RetLossIn, "10^(-L/20) is beyond range");
    if (auto problem = Typed({{Field::RetLossAngIn, &angle}})) return *problem;
    const double handedAngle = ReadShown(Display(angle));

    std::vector<double> handed;
    for (const Range range : {Range{magnitude.nominal(0), magnitude.nominal(0)}, magnitude.range(0)}) {
      for (const Real m : {range.low, range.high}) {
        const double shown = ReadShown(Display(static_cast<double>(m)));
        if (std::find(handed.begin(), handed.end(), shown) == handed.end()) handed.push_back(shown);
      }
    }
    std::string first;
    for (const double m : handed) {
      std::string problem = Reflection(zo, std::min(m, 1.0), handedAngle);
      if (problem.empty()) return {};
      if (first.empty()) first = "with |G| handed on as " + Display(m) + ": " + problem;
    }
    return first;
  }

  std::string PressAdmittance() {
    double zo = 0, g = 0, b = 0;
    if (auto problem = Typed({{Field::Zo, &zo}, {Field::G_In, &g}, {Field::B_In, &b}})) return *problem;
    if (g < 1e-20) g = 1e-20;  // the conductance floor
    Spread<2, 2> z(ZOfY, {g, b});
    return HandOver(zo, z, "1000 / (G + jB)");
  }

  std::string Reflection(double zo, double m, double angle) {
    // The angle in radians is a double in the commands, (A × π) / 180; for an
    // angle of many turns its rounding alone moves the result, so the model
    // starts from the same double.
    Peak anglePeak;
    anglePeak.Kept(static_cast<Real>(angle) * kCommandsPi);
    if (anglePeak.MayLeave() && failed()) return {};
    if (anglePeak.MustLeave()) return MustFail(std::nullopt, "the angle times π is beyond range");
    const double alpha = (angle * kCommandsPi) / 180;
    Spread<3, 2> z(ZOfGamma, {zo, m, alpha}, {0, 0, kNudge});
    return HandOver(zo, z, "Zo (1 + G) / (1 - G)");
  }

  // R and X handed on in R_In and X_In with two decimals, then the Impedance
  // command's sheet from them.
  template <std::size_t N>
  std::string HandOver(double zo, Spread<N, 2>& z, const char* formula) {
    if (z.peak().MayLeave() && failed()) return {};
    if (z.peak().MustLeave()) return MustFail(std::nullopt, std::string(formula) + " is beyond range");
    const Real slack = kSlack * std::hypot(z.nominal(0), z.nominal(1));
    if (!Shows(after_[Field::R_In], z, 0, slack) || !Shows(after_[Field::X_In], z, 1, slack)) {
      if (failed() && after_[Field::R_In] == before_[Field::R_In]) return Unexplained();
      return Shown(Field::R_In) + ", " + Shown(Field::X_In) + " where " + formula + " gives " +
             Display(static_cast<double>(z.nominal(0))) + ", " + Display(static_cast<double>(z.nominal(1)));
    }
    return Impedance(zo, ReadShown(after_[Field::R_In]), ReadShown(after_[Field::X_In]), false);
  }

  // The sheet that the Impedance command writes from Zo, R and X; `typed`
  // when R and X are what the user typed rather than two-decimal texts.
  std::string Impedance(double zo, double r, double x, bool typed) {
    if (zo == 0) return MustFail(Field::Zo, "Zo reads 0");
    Spread<3, 4> gamma(GammaOfZ, {zo, r, x}, {}, {false, false, true, false});
    const bool infinite = std::isnan(gamma.nominal(0));
    const std::string shownR = typed ? Display(r) : std::string(), shownX = typed ? Display(x) : std::string();
    const double r2 = typed ? ReadShown(shownR) : r;
    const double x2 = typed ? ReadShown(shownX) : x;
    const bool shortCircuit = r2 == 0 && x2 == 0;
    Spread<2, 2> y(YOfZ, {shortCircuit ? 1 : r2, x2});
    // R within rounding of -Zo, and X small enough that its square underflows in doubles.
    const bool nearlyInfinite = std::fabs(static_cast<Real>(r) / zo + 1) < 1e-15L &&
                                std::fabs(static_cast<Real>(x) / zo) < 1e-160L;

    if (failed()) {
      if (gamma.peak().MayLeave() || y.peak().MayLeave() || infinite || nearlyInfinite || shortCircuit) return {};
      return Unexplained();
    }
    if (infinite) return "the press succeeded at R = -Zo with X = 0";
    if (gamma.peak().MustLeave() || y.peak().MustLeave()) return "the press succeeded beyond the double range";
    if (shortCircuit) return "the press succeeded with R and X both 0.00";

    if (after_[Field::Zo] != Plain(zo)) return Shown(Field::Zo) + " where Zo reads " + Plain(zo);
    if (typed && (after_[Field::R_In] != shownR || after_[Field::X_In] != shownX)) {
      return Shown(Field::R_In) + ", " + Shown(Field::X_In) + " where R and X show " + shownR + ", " + shownX;
    }
    const auto expected = [&](Field field, Real value) {
      return Shown(field) + " where the formula gives " + Display(static_cast<double>(value));
    };
    // Near a match z - 1 can be as small as its own rounding: then |Γ| is
    // known only within that, and its angle, below 1e-13 or so, not at all.
    const Real noise = std::min(gamma.nominal(3), Real(1));
    const Range magnitude = {std::max(gamma.range(0).low * (1 - noise), kFloor), gamma.range(0).high * (1 + noise)};
    const Range loss = {-20 * std::log10(magnitude.high), -20 * std::log10(magnitude.low)};
    if (!Shows(after_[Field::RhoMagOut], gamma, 0, kSlack) && !Shows(after_[Field::RhoMagOut], magnitude, kSlack)) {
      return expected(Field::RhoMagOut, gamma.nominal(0));
    }
    const Real lossSlack = kSlack * (1 + std::fabs(gamma.nominal(1)));
    if (!Shows(after_[Field::RetLossOut], gamma, 1, lossSlack) && !Shows(after_[Field::RetLossOut], loss, lossSlack)) {
      return expected(Field::RetLossOut, gamma.nominal(1));
    }
    if (noise < 0.5 && !ShowsAngle(after_[Field::RhoAngOut], gamma, 2, x == 0, noise * 180 / kPi)) {
      return expected(Field::RhoAngOut, gamma.nominal(2));
    }
    const Real slack = kSlack * std::hypot(y.nominal(0), y.nominal(1));
    if (!Shows(after_[Field::G_In], y, 0, slack)) return expected(Field::G_In, y.nominal(0));
    if (!Shows(after_[Field::B_In], y, 1, slack)) return expected(Field::B_In, y.nominal(1));
    return {};
  }

  const Sheet& before_;
  const Sheet& after_;
  const Outcome& outcome_;
};

}  // namespace

std::string PressProblem(Group button, const Sheet& before, const Sheet& after, const Outcome& outcome) {
  if (outcome.ok()) return Model(before, after, outcome).Run(button);
  // A failed press puts every field back (the press checks see to that); the
  // failure is judged by the texts that the command handed on before it.
  Sheet handedOn = before;
  RunCommand(button, handedOn);
  return Model(before, handedOn, outcome).Run(button);
}

}  // namespace rzy::reference
