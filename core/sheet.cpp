#include "core/sheet.h"

namespace rzy {

std::string_view FieldName(Field field) {
  switch (field) {
    case Field::Zo: return "Zo";
    case Field::RhoMagIn: return "RhoMagIn";
    case Field::RhoAngIn: return "RhoAngIn";
    case Field::R_In: return "R_In";
    case Field::X_In: return "X_In";
    case Field::G_In: return "G_In";
    case Field::B_In: return "B_In";
    case Field::RetLossIn: return "RetLossIn";
    case Field::RetLossAngIn: return "RetLossAngIn";
    case Field::R_Out: return "R_Out";
    case Field::X_Out: return "X_Out";
    case Field::RetLossOut: return "RetLossOut";
    case Field::RhoMagOut: return "RhoMagOut";
    case Field::RhoAngOut: return "RhoAngOut";
  }
  return {};
}

bool IsResult(Field field) {
  switch (field) {
    case Field::R_Out:
    case Field::X_Out:
    case Field::RetLossOut:
    case Field::RhoMagOut:
    case Field::RhoAngOut:
      return true;
    default:
      return false;
  }
}

std::string_view GroupName(Group group) {
  switch (group) {
    case Group::Reflection: return "Reflection";
    case Group::Impedance: return "Impedance";
    case Group::Admittance: return "Admittance";
    case Group::ReturnLoss: return "ReturnLoss";
  }
  return {};
}

std::array<Field, 2> InputsOf(Group group) {
  switch (group) {
    case Group::Reflection: return {Field::RhoMagIn, Field::RhoAngIn};
    case Group::Impedance: return {Field::R_In, Field::X_In};
    case Group::Admittance: return {Field::B_In, Field::G_In};
    case Group::ReturnLoss: return {Field::RetLossAngIn, Field::RetLossIn};
  }
  return {};
}

Sheet::Sheet() {
  texts_.fill("0.0");
  (*this)[Field::Zo] = "50.0";
}

}  // namespace rzy
