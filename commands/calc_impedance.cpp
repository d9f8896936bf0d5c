#include "commands/commands.h"
#include "rounded_math/rounded_math.h"
#include "commands/arithmetic.h"
#include "commands/failures.h"
#include "core/number_text.h"

namespace rzy {

using namespace steps;

Outcome CalcImpedance(Sheet& s) {
  if (Outcome o = Normalize(s, {Field::Zo, Field::R_In, Field::X_In}); !o) return o;
  const double r = ReadStrict(s[Field::R_In]);
  const double x = ReadStrict(s[Field::X_In]);
  const double zo = ReadStrict(s[Field::Zo]);
  if (zo == 0) return ZoIsZero();

  // Γ = (z - 1) / (z + 1) with z = Z / Zo: numerator a + jb, denominator c + jd.
  double a = r / zo - 1;
  const double b = x / zo;
  double c = r / zo + 1;
  const double d = x / zo;
  const double nMag = Root(Sq(a) + Sq(b));
  const double dMag = Root(Sq(c) + Sq(d));
  if (!AllInRange({a, b, c, d, nMag, dMag})) return TooLarge();
  if (dMag == 0) return InfiniteReflection();

  // The guards act after the magnitudes and change only the angle.
  if (Sq(a) < kFloor) a = kFloor;
  if (Sq(c) < kFloor) c = kFloor;
  double theta = math::Atan(b / a) - math::Atan(d / c);
  if (a < 0) theta = theta + kPi;  // the only quadrant correction
  double m = nMag / dMag;
  double phi = (180 / kPi) * theta;
  if (phi > 180) phi = phi - 360;  // a half turn stays +180
  if (m < kFloor) m = kFloor;      // so the return loss stays at or below 400 dB
  if (!AllInRange({m, phi})) return TooLarge();

  s[Field::RetLossOut] = PlainText((math::Log(m) * -20) / math::Log(10.0));
  s[Field::RetLossOut] = DisplayText(s[Field::RetLossOut]);
  s[Field::RhoMagOut] = DisplayText(m);
  s[Field::RhoAngOut] = DisplayText(phi);
  s[Field::RhoMagIn] = s[Field::RhoMagOut];
  s[Field::RhoAngIn] = s[Field::RhoAngOut];
  s[Field::RetLossIn] = s[Field::RetLossOut];
  s[Field::RetLossAngIn] = s[Field::RhoAngOut];
  s[Field::R_In] = DisplayText(s[Field::R_In]);
  s[Field::X_In] = DisplayText(s[Field::X_In]);
  s[Field::R_Out] = DisplayText(s[Field::R_In]);
  s[Field::X_Out] = DisplayText(s[Field::X_In]);

  // The admittance comes from the two-decimal R and X just written.
  const double r2 = ReadStrict(s[Field::R_In]);
  const double x2 = ReadStrict(s[Field::X_In]);
  const double denominator = Sq(r2) + Sq(x2);
  if (r2 == 0 && x2 == 0) return ShortCircuit();
  if (!InRange(denominator)) return TooLarge();
  s[Field::G_In] = PlainText((r2 * 1000) / denominator);
  s[Field::B_In] = PlainText((-x2 * 1000) / denominator);
  s[Field::G_In] = DisplayText(s[Field::G_In]);
  s[Field::B_In] = DisplayText(s[Field::B_In]);
  return Outcome::Success();
}

}  // namespace rzy
