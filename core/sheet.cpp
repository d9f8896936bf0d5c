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

Sheet::Sheet() {
  texts_.fill("0.0");
  (*this)[Field::Zo] = "50.0";
}

}  // namespace rzy
