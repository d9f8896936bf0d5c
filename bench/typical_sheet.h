#pragma once

// The sheet the benchmarks press: the README's 0.5 at 30 degrees and
// everyday values in the other groups.

#include "core/sheet.h"

namespace rzy::bench {

inline Sheet Typical() {
  Sheet sheet;
  sheet[Field::RhoMagIn] = "0.5";
  sheet[Field::RhoAngIn] = "30";
  sheet[Field::R_In] = "100";
  sheet[Field::X_In] = "50";
  sheet[Field::G_In] = "10";
  sheet[Field::B_In] = "-4";
  sheet[Field::RetLossIn] = "30";
  sheet[Field::RetLossAngIn] = "45";
  return sheet;
}

}  // namespace rzy::bench
