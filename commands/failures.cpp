#include "commands/failures.h"

#include <cctype>
#include <string>

#include "core/number_text.h"

namespace rzy::steps {
namespace {

// A typed field as the user thinks of it.
std::string Describe(Field field) {
  switch (field) {
    case Field::Zo: return "the reference impedance Zo";
    case Field::RhoMagIn: return "the reflection magnitude";
    case Field::RhoAngIn: return "the reflection angle";
    case Field::R_In: return "the resistance R";
    case Field::X_In: return "the reactance X";
    case Field::G_In: return "the conductance G";
    case Field::B_In: return "the susceptance B";
    case Field::RetLossIn: return "the return loss";
    case Field::RetLossAngIn: return "the reflection angle of the return loss";
    default: return std::string(FieldName(field));
  }
}

}  // namespace

Outcome Normalize(Sheet& sheet, std::initializer_list<Field> fields) {
  for (const Field field : fields) {
    if (!NormalizeField(sheet, field)) {
      std::string what = Describe(field);
      what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
      return Outcome::Failure(
          FailureKind::NumberTooLarge, what + " is too large a number: this calculator works with numbers up to about 1.8E+308.",
          field);
    }
  }
  return Outcome::Success();
}

Outcome ZoIsZero() {
  return Outcome::Failure(FailureKind::ZoIsZero, "The reference impedance Zo must not be 0.", Field::Zo);
}

Outcome ShortCircuit() {
  return Outcome::Failure(FailureKind::ShortCircuit, "Short circuit: R and X are both 0, so the admittance is infinite.");
}

Outcome InfiniteReflection() {
  return Outcome::Failure(
      FailureKind::InfiniteReflection, "R equals -Zo with X = 0: this load has no finite reflection coefficient.");
}

Outcome TooLarge(std::optional<Field> field) {
  return Outcome::Failure(
      FailureKind::ResultTooLarge, "The values are too large: the calculation goes beyond the largest number this "
      "calculator can work with (about 1.8E+308).",
      field);
}

}  // namespace rzy::steps
