#pragma once

#include <QFont>

#include "layout/layout.h"

namespace rzy::ui {

// The font of a control, in the stand-in for the table's face: Liberation
// Sans for "MS Sans Serif" and "Arial", Liberation Sans Narrow for "Arial
// Narrow", metric-compatible, so captions fit their fixed boxes. The font
// names the stand-in alone: asking for the missing face first would cost a
// failed lookup and a fallback search per font at start, and naming a second
// family costs a fallback search too. Where Liberation is missing,
// fontconfig's metric aliases put Arial and Arial Narrow in its place. Sizes go in logical pixels (12 pt
// are 16 at 96 dpi), like the layout's places, so the two scale together on
// any screen.
QFont FontFor(const FontStyle& style);

}  // namespace rzy::ui
