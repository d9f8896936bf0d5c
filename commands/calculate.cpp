#include <algorithm>
#include <cmath>
#include <optional>

#include "commands/commands.h"
#include "core/number_text.h"

namespace rzy {

Outcome RunCommand(Group group, Sheet& sheet) {
  switch (group) {
    case Group::Reflection: return CalcReflection(sheet);
    case Group::Impedance: return CalcImpedance(sheet);
    case Group::Admittance: return CalcAdmittance(sheet);
    case Group::ReturnLoss: return CalcReturnLoss(sheet);
  }
  return CalcImpedance(sheet);
}

namespace {

// The size of what the user typed; a text that reads no number counts as 0
// and one beyond range as the largest of all.
double Magnitude(const Sheet& typed, Field field) {
  const std::optional<double> value = ReadLenient(typed[field]);
  return value ? std::fabs(*value) : HUGE_VAL;
}

// Of the fields, in order, the first of the largest magnitude.
template <std::size_t N>
Field Largest(const Sheet& typed, const std::array<Field, N>& fields) {
  return *std::max_element(fields.begin(), fields.end(), [&](Field a, Field b) {
    return Magnitude(typed, a) < Magnitude(typed, b);
  });
}

Field LoadSizeField(Group group, const Sheet& typed) {
  switch (group) {
    case Group::Reflection: return Field::RhoMagIn;
    case Group::Impedance: return Field::R_In;
    case Group::Admittance: return Largest(typed, InputsOf(Group::Admittance));
    case Group::ReturnLoss: return Field::RetLossIn;
  }
  return Field::Zo;
}

bool TypedFor(Group group, Field field) {
  const std::array<Field, 2> inputs = InputsOf(group);
  return field == Field::Zo || std::find(inputs.begin(), inputs.end(), field) != inputs.end();
}

Field FieldToMend(Group group, const Outcome& outcome, const Sheet& typed) {
  if (outcome.field() && TypedFor(group, *outcome.field())) return *outcome.field();
  switch (outcome.kind()) {
    case FailureKind::ShortCircuit:
    case FailureKind::InfiniteReflection:
      return LoadSizeField(group, typed);
    default: {
      const std::array<Field, 2> inputs = InputsOf(group);
      return Largest(typed, std::array{inputs[0], inputs[1], Field::Zo});
    }
  }
}

}  // namespace

Outcome Calculate(Group group, Sheet& sheet) {
  const Sheet typed = sheet;
  const Outcome outcome = RunCommand(group, sheet);
  if (outcome.ok()) return outcome;
  // A failed press changes no field: a half-written sheet would describe no load.
  sheet = typed;
  return outcome.WithField(FieldToMend(group, outcome, typed));
}

}  // namespace rzy
