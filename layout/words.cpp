#include "layout/words.h"

#include <cmath>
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

// "reflection 0.50 at 30.00 degrees, VSWR 3.00", as a screen reader says it.
std::string ReflectionWithVswr(const Sheet& sheet) {
  std::string phrase = "reflection ";
  phrase.append(Shown(sheet, Field::RhoMagOut)).append(" at ").append(Shown(sheet, Field::RhoAngOut)).append(" degrees");
  if (const std::optional<Figures> figures = FiguresOf(sheet)) {
    const bool infinite = !figures->active && !std::isfinite(figures->vswr);
    phrase.append(", VSWR ").append(infinite ? std::string("infinite") : VswrText(*figures));
  }
  return phrase;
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
  return phrase.append(ReflectionWithVswr(sheet));
}

FigureWords WordsFor(Figure figure) {
  switch (figure) {
    case Figure::Vswr: return {"VSWR", "Voltage standing wave ratio", ""};
    case Figure::MismatchLoss: return {"Mismatch loss", "Mismatch loss, decibels", "dB"};
    case Figure::ReflectedPower: return {"Reflected power", "Reflected power, percent of the incident", "%"};
    case Figure::ZMagnitude: return {"|Z|", "Magnitude of the impedance, ohms", kOhm};
    case Figure::ZAngle: return {"Angle of Z", "Angle of the impedance, degrees", "\u00b0"};
    case Figure::ZNormalised: return {"z = Z/Zo", "Normalised impedance", ""};
    case Figure::Q: return {"Q", "Quality factor, reactance over resistance", ""};
    case Figure::Series: return {"Series L or C", "Series inductance or capacitance at the frequency", ""};
    case Figure::Parallel: return {"Parallel R, L or C", "Parallel resistance and inductance or capacitance at the frequency", ""};
  }
  return {"", "", ""};
}

Words FrequencyWords() { return {"Frequency", "Frequency, megahertz unless a unit follows"}; }

std::string ChartName(const Sheet& sheet) { return "Smith chart: " + ReflectionWithVswr(sheet); }

}  // namespace rzy
