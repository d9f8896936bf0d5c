#pragma once

// The table of loads and their figures in figure_cases.txt, shared by the
// core's tests and every front end's.

#include <string>
#include <utility>
#include <vector>

namespace rzy::testing {

struct FigureCase {
  std::string name;
  std::string zo, r, x;  // typed into Zo, R_In and X_In before a press from impedance
  std::string frequency;  // the frequency box's text
  std::vector<std::pair<std::string, std::string>> figures;  // figure name, text shown
};

// The cases of the file at `path`; throws std::runtime_error with the line
// that does not read.
std::vector<FigureCase> ReadFigureCases(const std::string& path);

}  // namespace rzy::testing
