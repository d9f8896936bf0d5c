#pragma once

// A box whose text is wider than the box. Without the focus it shows the
// start of its text with an ellipsis where the text is cut, so that no part
// of a number passes for the whole; its tooltip holds the whole text. With
// the focus it is the edit control as ever, scrolling to the caret. The text
// itself, which screen readers read, is never changed.

#include <windows.h>

namespace rzy::win {

// The tooltip that the marked boxes share, owned by the window.
HWND MakeCutTooltip(HWND window);

// Marks the cuts of this box of the window, with that tooltip.
void MarkCuts(HWND box, HWND tooltip);

// The tooltip's question for a box's text: answers it with the whole text
// where the box cuts it, with none (no tip) where it does not. False for any
// other notification.
bool AnswerCutTip(LPARAM notification);

}  // namespace rzy::win
