#include "ui/fonts.h"

namespace rzy::ui {

void InstallFontSubstitutes() {
  QFont::insertSubstitution(kSansSerif, "Liberation Sans");
  QFont::insertSubstitution(kArial, "Liberation Sans");
  QFont::insertSubstitution(kArialNarrow, "Liberation Sans Narrow");
}

QFont FontFor(const FontStyle& style) {
  QFont font(style.face);
  font.setPixelSize(style.points * 96 / 72);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace rzy::ui
