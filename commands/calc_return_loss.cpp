#include "commands/commands.h"
#include "rounded_math/rounded_math.h"
#include "commands/arithmetic.h"
#include "commands/failures.h"
#include "core/number_text.h"

namespace rzy {

using namespace steps;

Outcome CalcReturnLoss(Sheet& s) {
  if (Outcome o = Normalize(s, {Field::Zo, Field::RetLossIn}); !o) return o;
  const double loss = ReadStrict(s[Field::RetLossIn]);
  const double m = math::Pow(10.0, (-loss) / 20);  // no limit here; CalcReflection caps it at 1
  if (!InRange(m)) return TooLarge(Field::RetLossIn);
  if (Outcome o = Normalize(s, {Field::RetLossAngIn}); !o) return o;

  // Both values reach CalcReflection rounded to two decimals.
  s[Field::RhoMagOut] = DisplayText(m);
  s[Field::RhoMagIn] = s[Field::RhoMagOut];
  s[Field::RhoAngIn] = DisplayText(s[Field::RetLossAngIn]);
  if (Outcome o = Normalize(s, {Field::RhoAngIn}); !o) return o;
  s[Field::RhoAngIn] = DisplayText(s[Field::RhoAngIn]);

  if (Outcome o = CalcReflection(s); !o) {
    // The user typed the angle and the loss here, not in RhoAngIn and
    // RhoMagIn: take them back to what they typed.
    if (o.field() == Field::RhoAngIn) return o.WithField(Field::RetLossAngIn);
    if (o.field() == Field::RhoMagIn) return o.WithField(Field::RetLossIn);
    return o;
  }
  return CalcImpedance(s);
}

}  // namespace rzy
