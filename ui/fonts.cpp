#include "ui/fonts.h"

#include <cstring>

namespace rzy::ui {
namespace {

const char* StandIn(const char* face) {
  return std::strcmp(face, kArialNarrow) == 0 ? "Liberation Sans Narrow" : "Liberation Sans";
}

}  // namespace

QFont FontFor(const FontStyle& style) {
  QFont font(QString::fromLatin1(StandIn(style.face)));
  font.setPixelSize(style.points * 96 / 72);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace rzy::ui
