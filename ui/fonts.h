#pragma once

#include <QFont>

#include "layout/layout.h"

namespace rzy::ui {

// The font of a control. Each font asks first for the installed stand-in of
// the design's face, then for the face itself: Liberation Sans for
// "MS Sans Serif" and "Arial", Liberation Sans Narrow for "Arial Narrow",
// metric-compatible, so captions fit their fixed boxes. Asking for the
// missing face first would cost a failed lookup and a fallback search per
// font at start. Sizes go in logical pixels (12 pt are 16 at 96 dpi), like
// the layout's places, so the two scale together on any screen.
QFont FontFor(const FontStyle& style);

// The font of a label: every character of its fixed caption is in the
// stand-in, so it goes without fallback faces, which would otherwise be
// looked up for each label font at first paint. (Buttons keep the boxes'
// font, whose face is open by then.)
QFont LabelFontFor(const FontStyle& style);

}  // namespace rzy::ui
