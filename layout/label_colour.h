#pragma once

// The colour a label's text is drawn in on the system's face colour.

#include <optional>

#include "layout/layout.h"

namespace rzy {

// With the system's high-contrast mode on, every label takes the system's
// text colour, its own colour included; else a label of its own colour
// (the title, the maker's sign and address) takes that colour made readable
// on the face (ReadableOn), and any other the system's text colour.
Rgb LabelColour(const std::optional<Rgb>& own, Rgb face, Rgb systemText, bool highContrast);

}  // namespace rzy
