#include "ui/fonts.h"

#include <QStringList>

#include <cstring>

namespace rzy::ui {
namespace {

const char* StandIn(const char* face) {
  return std::strcmp(face, kArialNarrow) == 0 ? "Liberation Sans Narrow" : "Liberation Sans";
}

}  // namespace

QFont FontFor(const FontStyle& style) {
  QFont font;
  font.setFamilies({QString::fromLatin1(StandIn(style.face)), QString::fromLatin1(style.face)});
  font.setPixelSize(style.points * 96 / 72);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

QFont LabelFontFor(const FontStyle& style) {
  QFont font = FontFor(style);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace rzy::ui
