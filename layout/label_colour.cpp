#include "layout/label_colour.h"

#include "layout/colours.h"

namespace rzy {

Rgb LabelColour(const std::optional<Rgb>& own, Rgb face, Rgb systemText, bool highContrast) {
  if (highContrast || !own) return systemText;
  return ReadableOn(*own, face);
}

}  // namespace rzy
