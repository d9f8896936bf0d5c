#include "layout/words.h"

#include <string_view>

namespace rzy {

Words WordsFor(Field field) {
  switch (field) {
    case Field::Zo: return {"Reference Z", "Reference impedance Zo, ohms"};
    case Field::RhoMagIn: return {"Reflection Mag", "Magnitude of the reflection coefficient"};
    case Field::RhoAngIn: return {"Reflection Angle", "Angle of the reflection coefficient, degrees"};
    case Field::R_In: return {"Resistance", "Resistance R, ohms"};
    case Field::X_In: return {"Reactance", "Reactance X, ohms"};
    case Field::G_In: return {"Conductance", "Conductance G, millisiemens"};
    case Field::B_In: return {"Susceptance", "Susceptance B, millisiemens"};
    case Field::RetLossIn: return {"Return Loss", "Return loss, decibels"};
    case Field::RetLossAngIn:
      return {"Reflection Angle of the return loss", "Reflection angle of the return loss, degrees"};
    case Field::R_Out: return {"Resistance (result)", "Resistance R, ohms"};
    case Field::X_Out: return {"Reactance (result)", "Reactance X, ohms"};
    case Field::RetLossOut: return {"Return Loss (result)", "Return loss, decibels"};
    case Field::RhoMagOut: return {"Reflection Mag (result)", "Magnitude of the reflection coefficient"};
    case Field::RhoAngOut: return {"Reflection Angle (result)", "Angle of the reflection coefficient, degrees"};
  }
  return {"", ""};
}

Words WordsFor(Group group) {
  switch (group) {
    case Group::Reflection: return {"Calculate from reflection", "Calculate from the reflection coefficient"};
    case Group::Impedance: return {"Calculate from impedance", "Calculate from the impedance"};
    case Group::Admittance: return {"Calculate from admittance", "Calculate from the admittance"};
    case Group::ReturnLoss: return {"Calculate from return loss", "Calculate from the return loss"};
  }
  return {"", ""};
}

const char* SpokenUnit(const Control& label) {
  const std::string_view text = label.text != nullptr ? label.text : "";
  if (text == kOhm) return "ohms";
  if (text == "mS") return "millisiemens";
  if (text == "dB") return "decibels";
  return nullptr;
}

namespace {

// A display text without its leading blank.
std::string_view Shown(const Sheet& sheet, Field field) {
  std::string_view text = sheet[field];
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

std::string ResultPhrase(const Sheet& sheet) {
  std::string phrase;
  const auto add = [&](std::string_view before, Field field, std::string_view after) {
    phrase.append(before).append(Shown(sheet, field)).append(after);
  };
  add("R ", Field::R_Out, " ohms, ");
  add("X ", Field::X_Out, " ohms, ");
  add("G ", Field::G_In, " millisiemens, ");
  add("B ", Field::B_In, " millisiemens, ");
  add("return loss ", Field::RetLossOut, " dB, ");
  add("reflection ", Field::RhoMagOut, " at ");
  add("", Field::RhoAngOut, " degrees");
  return phrase;
}

}  // namespace rzy
