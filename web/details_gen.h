#pragma once

// The page's details below the window: the frequency box, the figures'
// captions with a place for each text, and the Smith chart's grid as SVG.

#include <string>

namespace rzy::web {

// The chart's SVG user units per unit of Γ: whole numbers for the grid.
inline constexpr double kChartScale = 100;

std::string DetailsHtml();

// The measured loads after the details: the file control, the port choice,
// the plot of return loss and VSWR, the frequency slider and the table, all
// but the control hidden until a file is open.
std::string FileHtml();

}  // namespace rzy::web
