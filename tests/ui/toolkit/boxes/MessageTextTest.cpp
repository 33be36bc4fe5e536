/*
 * Tests MessageBoxText, which prepares a message for a box. It inserts zero-width spaces so long
 * runs can wrap, and it cuts an over-long message in its middle with one ellipsis. Visible strips
 * those breaks again, so the text a reader sees can be compared with the input.
 */
#include "ui/toolkit/boxes/MessageText.h"

#include <gtest/gtest.h>

namespace kalvora::toolkit::testing {
namespace {

const QChar kBreak(0x200B);

QString Visible(QString text) {
    return text.remove(kBreak);
}

// The longest run of characters with neither a space nor a break opportunity.
qsizetype LongestUnbrokenRun(const QString& text) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar character : text) {
        run = character.isSpace() || character == kBreak ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(MessageBoxText, OrdinaryMessagesAreShownAsTheyAre) {
    for (const QString& message :
         {QString("'x' is not a valid integer value."), QString("Harga Emas WAJIB DIISI"),
          QString(""), QString(kLongestShownMessage - 10, u'a') + " b"}) {
        SCOPED_TRACE(message.toStdString());
        const QString shown = MessageBoxText(message);
        EXPECT_EQ(Visible(shown), message);
        EXPECT_LE(LongestUnbrokenRun(shown), 24);
    }
}

TEST(MessageBoxText, AVeryLongQuoteIsCutInItsMiddleAndTheWordingKept) {
    const QString message = "'" + QString(36000, u'7') + "8' is not a valid integer value.";
    const QString shown = Visible(MessageBoxText(message));
    // Without the breaks, the cut text comes to one character more than kLongestShownMessage.
    EXPECT_EQ(shown.size(), kLongestShownMessage + 1);
    EXPECT_TRUE(shown.startsWith("'777")) << shown.left(10).toStdString();
    // The distinct final 8 shows that the tail of the quote is kept whole, up to the cut.
    EXPECT_TRUE(shown.endsWith("78' is not a valid integer value."));
    EXPECT_EQ(shown.count(u'\u2026'), 1);
    EXPECT_LE(LongestUnbrokenRun(MessageBoxText(message)), 24) << "it can wrap";
}

TEST(MessageBoxText, CutsNeverSplitACharacterOutsideTheBasicPlane) {
    QString message;
    for (int i = 0; i < 1000; ++i) {
        // 1000 copies give 2000 UTF-16 units, each an odd-even pair, so a cut at a bad index would
        // leave a lone half.
        message += QString::fromUtf8("\xF0\x9F\x92\xB0");  // U+1F4B0, two UTF-16 units
    }
    const QString shown = MessageBoxText(message);
    // A high surrogate must be followed by a low one, and that pair is skipped as a unit; any low
    // surrogate found on its own means a cut split a character.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i).isHighSurrogate()) {
            ASSERT_LT(i + 1, shown.size());
            EXPECT_TRUE(shown.at(i + 1).isLowSurrogate()) << "at " << i;
            ++i;
        } else {
            EXPECT_FALSE(shown.at(i).isLowSurrogate()) << "a lone half at " << i;
        }
    }
}

}  // namespace
}  // namespace kalvora::toolkit::testing
