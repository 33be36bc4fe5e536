// A box draws its message with invisible break opportunities, shortened in the middle when it
// is very long; a screen reader and the clipboard (Ctrl+C) get the whole message, as it is.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>

#include "base/ErrorReportText.h"
#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/boxes/ErrorReport.h"
#include "ui/toolkit/boxes/WarningBox.h"

namespace kalvora::toolkit::testing {
namespace {

using kalvora::testing::ModalBoxDriver;

// U+200B, the zero-width space used as an invisible break opportunity; no text given to a screen
// reader or copied to the clipboard may contain it.
const QChar kBreak(0x200B);

// Every text that assistive technology reads in the box: name, value and description of each
// element, and the content of each text interface.
QStringList AccessibleTexts(QAccessibleInterface& element) {
    // Walks the tree depth first, so each element's texts come before its children's; null
    // children are skipped and duplicates are kept.
    QStringList texts;
    for (auto kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
        texts << element.text(kind);
    }
    if (QAccessibleTextInterface* text = element.textInterface()) {
        texts << text->text(0, text->characterCount());
    }
    for (int i = 0; i < element.childCount(); ++i) {
        if (QAccessibleInterface* child = element.child(i)) {
            texts << AccessibleTexts(*child);
        }
    }
    return texts;
}

struct BoxKind {
    const char* Name;
    std::function<void(const std::string&)> Show;
    // Maps the message passed to Show onto the text the box holds: the same string for the warning
    // box, and ErrorReportText of it for the error report.
    std::function<std::string(const std::string&)> Whole;  // the message as the box holds it
};

const BoxKind kBoxKinds[] = {
    {"warning box", [](const std::string& m) { ShowWarningBox(m); },
     [](const std::string& m) { return m; }},
    {"error report", [](const std::string& m) { ShowErrorReport(m); },
     [](const std::string& m) { return ErrorReportText(m); }},
};

struct MessageRow {
    const char* Name;
    std::string Message;
};

// The 80-digit run gets break opportunities where it is drawn; in the 2000-digit run the final '8'
// sets the tail apart, so a text that lost the end of the message no longer equals the whole.
const MessageRow kMessages[] = {
    {"ordinary", "Harga Emas WAJIB DIISI"},
    {"a long run, broken where it is drawn", "'" + std::string(80, '9') + "' is not valid"},
    {"very long, shortened where it is drawn", "'" + std::string(2000, '7') + "8' is not valid"},
};

using WholeMessage = ToolkitTest;

TEST_F(WholeMessage, ScreenReaderAndClipboardGetTheWholeMessageWithoutBreaks) {
    for (const BoxKind& kind : kBoxKinds) {
        for (const MessageRow& row : kMessages) {
            SCOPED_TRACE(std::string(kind.Name) + ", " + row.Name);
            const QString whole = QString::fromStdString(kind.Whole(row.Message));
            // Clearing first keeps text copied for an earlier row from passing this row's checks.
            QGuiApplication::clipboard()->clear();
            QStringList texts;
            QString copied;
            ModalBoxDriver driver;
            driver.Answer([&](QWidget& box) {
                texts = AccessibleTexts(*QAccessible::queryAccessibleInterface(&box));
                QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
                copied = QGuiApplication::clipboard()->text();
                ModalBoxDriver::PressKey(Qt::Key_Return)(box);
            });

            kind.Show(row.Message);

            ASSERT_EQ(driver.Seen().size(), 1u);
            const QString title = driver.Seen().front().Title;
            EXPECT_TRUE(texts.contains(whole)) << "the message is read whole";
            for (const QString& text : texts) {
                EXPECT_FALSE(text.contains(kBreak)) << text.toStdString();
                // Any text that begins like the message (for the first row its first 12
                // characters, "Harga Emas W") must equal it exactly, which catches a shortened or
                // broken copy.
                if (text.startsWith(whole.left(12))) {
                    EXPECT_EQ(text, whole) << "a part of the message is read";
                }
            }
            EXPECT_TRUE(copied.contains(title)) << copied.toStdString();
            // The copy holds more than the message, so it is split into lines and one line must be
            // the whole message; the title and the first button caption must appear in it too.
            EXPECT_TRUE(copied.split(u'\n').contains(whole)) << copied.toStdString();
            EXPECT_TRUE(copied.contains(driver.Seen().front().Buttons.value(0)));
            EXPECT_FALSE(copied.contains(kBreak));
        }
    }
}

}  // namespace
}  // namespace kalvora::toolkit::testing
