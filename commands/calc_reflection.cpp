#include "commands/commands.h"
#include "rounded_math/rounded_math.h"
#include "commands/arithmetic.h"
#include "commands/failures.h"
#include "core/number_text.h"

namespace rzy {

using namespace steps;

Outcome CalcReflection(Sheet& s) {
  if (Outcome o = Normalize(s, {Field::Zo, Field::RhoMagIn, Field::RhoAngIn}); !o) return o;
  if (ReadStrict(s[Field::RhoMagIn]) > 1) s[Field::RhoMagIn] = PlainText(1);  // not below -1

  const double alpha = (ReadStrict(s[Field::RhoAngIn]) * kPi) / 180;  // not reduced to a turn
  if (!InRange(alpha)) return TooLarge(Field::RhoAngIn);
  const double m = ReadStrict(s[Field::RhoMagIn]);
  const double re = m * math::Cos(alpha);
  const double im = m * math::Sin(alpha);

  // Z / Zo = (1 + Γ) / (1 - Γ) in polar form.
  double nRe = 1 + re;
  const double nIm = im;
  double dRe = 1 - re;
  const double dIm = -im;
  // Here the guards act before the magnitudes are formed.
  if (Sq(nRe) < kFloor) nRe = kFloor;
  if (Sq(dRe) < kFloor) dRe = kFloor;
  const double nMag = Root(Sq(nRe) + Sq(nIm));
  const double dMag = Root(Sq(dRe) + Sq(dIm));
  if (!AllInRange({nMag, dMag})) return TooLarge(Field::RhoMagIn);
  const double theta = math::Atan(nIm / nRe) - math::Atan(dIm / dRe);
  const double k = nMag / dMag;
  const double r = (ReadStrict(s[Field::Zo]) * k) * math::Cos(theta);
  const double x = (ReadStrict(s[Field::Zo]) * k) * math::Sin(theta);
  if (!AllInRange({k, r, x})) return TooLarge(Field::Zo);

  s[Field::R_Out] = PlainText(r);
  s[Field::X_Out] = PlainText(x);
  s[Field::R_Out] = DisplayText(s[Field::R_Out]);
  s[Field::X_Out] = DisplayText(s[Field::X_Out]);
  s[Field::R_In] = DisplayText(s[Field::R_Out]);
  s[Field::X_In] = DisplayText(s[Field::X_Out]);
  return CalcImpedance(s);
}

}  // namespace rzy
