#include "commands/commands.h"
#include "commands/math.h"
#include "commands/steps.h"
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
    // The user typed the angle here, not in RhoAngIn: take them back to it.
    if (o.field() == Field::RhoAngIn) return Outcome::Failure(o.reason(), Field::RetLossAngIn);
    return o;
  }
  return CalcImpedance(s);
}

}  // namespace rzy
