#pragma once

#include <QByteArray>

namespace rzy::ui {

// The icon as a Windows .ico file: every image of IconImages(), the small
// ones as bitmaps with their palettes and an all-opaque mask, the large one
// PNG-compressed.
QByteArray IcoFile();

}  // namespace rzy::ui
