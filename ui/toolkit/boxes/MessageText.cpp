#include "ui/toolkit/boxes/MessageText.h"

namespace kalvora::toolkit {

namespace {

constexpr char16_t kEllipsis = u'\u2026';
constexpr char16_t kZeroWidthSpace = u'\u200B';  // a line may break here; nothing is drawn
// A run without a space longer than this gets a break opportunity after every so many
// characters; words of ordinary text are shorter.
constexpr qsizetype kLongestUnbrokenRun = 24;

// A cut position that does not split a surrogate pair.
qsizetype OnCharacterBoundary(const QString& text, qsizetype position) {
    if (position > 0 && position < text.size() && text.at(position).isLowSurrogate()) {
        return position - 1;
    }
    return position;
}

QString ShortenedInTheMiddle(const QString& message) {
    if (message.size() <= kLongestShownMessage) {
        return message;
    }
    const qsizetype half = kLongestShownMessage / 2;
    const qsizetype headEnd = OnCharacterBoundary(message, half);
    const qsizetype tailStart = OnCharacterBoundary(message, message.size() - half);
    return message.left(headEnd) + kEllipsis + message.mid(tailStart);
}

QString WithBreakOpportunities(const QString& text) {
    QString result;
    result.reserve(text.size() + text.size() / kLongestUnbrokenRun);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        run = character.isSpace() ? 0 : run + 1;
        if (run > kLongestUnbrokenRun && !character.isLowSurrogate()) {
            result += kZeroWidthSpace;
            run = 1;
        }
        result += character;
    }
    return result;
}

}  // namespace

QString MessageBoxText(const QString& message) {
    return WithBreakOpportunities(ShortenedInTheMiddle(message));
}

QString MessageBoxCopyText(const QString& title, const QString& message,
                           const QStringList& buttons) {
    const QString rule = QStringLiteral("---------------------------\n");
    QStringList captions;
    for (const QString& button : buttons) {
        captions << QString(button).remove(u'&');
    }
    return rule + title + u'\n' + rule + message + u'\n' + rule + captions.join(u"   ") + u'\n' +
           rule;
}

}  // namespace kalvora::toolkit
