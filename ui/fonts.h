#pragma once

#include <QFont>

#include "layout/layout.h"

namespace rzy::ui {

// Where the design's faces are missing (as on Linux), use metric-compatible
// ones: Liberation Sans for "MS Sans Serif" and "Arial", Liberation Sans
// Narrow for "Arial Narrow". Left to the system, "MS Sans Serif" falls back to
// a wider face and cuts captions off in their fixed boxes.
void InstallFontSubstitutes();

// The font of a control. Sizes go in logical pixels (12 pt are 16 at 96 dpi),
// like the layout's places, so the two scale together on any screen.
QFont FontFor(const FontStyle& style);

}  // namespace rzy::ui
