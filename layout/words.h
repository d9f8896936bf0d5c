#pragma once

// What the window says to a screen reader, the same in every front end: the
// accessible name and description of each box and button, and the short
// phrase that announces the results of a successful press.

#include <string>

#include "core/sheet.h"
#include "figures/figures.h"
#include "layout/layout.h"

namespace rzy {

struct Words {
  const char* name;         // starts with the visible caption, and tells the control apart
  const char* description;  // the quantity and its unit
};

Words WordsFor(Field field);
Words WordsFor(Group group);

// How a screen reader says a unit label ("ohms" for Ω), or null for a label
// that is no unit.
const char* SpokenUnit(const Control& label);

// The main results of a settled sheet in one phrase:
// "R 97.66 ohms, X 65.11 ohms, G 7.09 millisiemens, B -4.73 millisiemens,
// return loss 6.02 dB, reflection 0.50 at 30.00 degrees, VSWR 3.00": the
// impedance and admittance first, as the window's groups stand, then the
// reflection and the VSWR ("VSWR infinite", "VSWR active load" at the edges).
std::string ResultPhrase(const Sheet& sheet);

// The details' words for a figure: its caption, what it is, and its unit as
// shown after the number (empty for none).
struct FigureWords {
  const char* caption;
  const char* description;
  const char* unit;
};
FigureWords WordsFor(Figure figure);

// The frequency box's caption and description.
Words FrequencyWords();

// The Smith chart's accessible name, which states the load of a settled
// sheet: "Smith chart: reflection 0.50 at 30.00 degrees, VSWR 3.00".
std::string ChartName(const Sheet& sheet);

// The chart's name before the first successful press, and after a failed one.
inline constexpr const char* kChartNameEmpty = "Smith chart: no load yet";

}  // namespace rzy
