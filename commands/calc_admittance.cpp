#include "commands/commands.h"
#include "rounded_math/rounded_math.h"
#include "commands/arithmetic.h"
#include "commands/failures.h"
#include "core/number_text.h"

namespace rzy {

using namespace steps;

Outcome CalcAdmittance(Sheet& s) {
  if (Outcome o = Normalize(s, {Field::Zo, Field::G_In, Field::B_In}); !o) return o;
  // The conductance floor keeps G² + B² from being zero; a negative G goes too.
  if (ReadStrict(s[Field::G_In]) < kFloor) s[Field::G_In] = PlainText(kFloor);

  // Z = 1 / Y, with Y in millisiemens.
  const double gTimes1000 = ReadStrict(s[Field::G_In]) * 1000;
  const double denominator = Sq(ReadStrict(s[Field::G_In])) + Sq(ReadStrict(s[Field::B_In]));
  const double r = gTimes1000 / denominator;
  const double x = (-ReadStrict(s[Field::B_In]) * 1000) / denominator;
  if (!AllInRange({denominator, r, x})) return TooLarge();

  s[Field::R_In] = PlainText(r);
  s[Field::X_In] = PlainText(x);
  s[Field::R_In] = DisplayText(s[Field::R_In]);
  s[Field::X_In] = DisplayText(s[Field::X_In]);
  return CalcImpedance(s);
}

}  // namespace rzy
