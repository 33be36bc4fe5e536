#pragma once

#include <QString>
#include <QStringList>

namespace kalvora::toolkit {

// Longest message a box shows whole; past it the middle gives way to "…".
inline constexpr qsizetype kLongestShownMessage = 300;

// The text a message box shows for a message, so that the box fits the screen with its button
// in reach: a message longer than kLongestShownMessage keeps its beginning and its end around
// "…" (a quoted field text is cut in its middle, the wording around it stays), and a run of
// characters without a space gets invisible break opportunities so that it wraps within the
// box's width. The message itself, as the program holds it, is never changed.
QString MessageBoxText(const QString& message);

// What Ctrl+C in a message box puts on the clipboard, as Windows' message boxes do: the title,
// the whole message and the buttons' captions (without their "&"), each after a line of dashes,
// and a last line of dashes.
QString MessageBoxCopyText(const QString& title, const QString& message,
                           const QStringList& buttons);

}  // namespace kalvora::toolkit
