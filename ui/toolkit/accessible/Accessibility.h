#pragma once

namespace kalvora::toolkit {

// Makes assistive technology (AT-SPI, UI automation) see our edits and push buttons as our focus
// model has them. Qt derives a widget's "focusable" state and its "set focus" action from the
// widget's focus policy, which is NoFocus for every widget of ours because Qt must never move the
// focus by itself. These controls' interfaces take both from the control instead: a tab stop is
// focusable, and focusing it from outside is a focus move of its window, with the exit and enter
// handlers of any move. The rest (names, text, selection, the press action) is what Qt offers,
// except that a read-only edit takes no text and that a window blocked by a modal box takes
// neither a focus move nor a press.
// Call once a QApplication exists, before the first window is built; later calls do nothing.
void InstallAccessibleInterfaces();

}  // namespace kalvora::toolkit
