#include "ui/toolkit/accessible/Accessibility.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ui/toolkit/accessible/BlockingNotifier.h"
#include "ui/toolkit/accessible/ButtonAccessible.h"
#include "ui/toolkit/accessible/EditAccessible.h"
#include "ui/toolkit/accessible/LabelAccessible.h"
#include "ui/toolkit/accessible/MessageBoxAccessible.h"
#include "ui/toolkit/kernel/RoutedWidget.h"

namespace kalvora::toolkit {

namespace {

// Our interface for the widget of an edit or a push button, for a caption placed on one of our
// controls (a label showing plain text) and for a message box; Qt's own for anything else.
QAccessibleInterface* InterfaceFor(const QString&, QObject* object) {
    if (auto* box = qobject_cast<QMessageBox*>(object)) {
        return new MessageBoxAccessible(box);
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        const bool caption = label->textFormat() == Qt::PlainText &&
                             dynamic_cast<const ControlWidget*>(label->parentWidget()) != nullptr;
        return caption ? new LabelAccessible(label) : nullptr;
    }
    const auto* owner = dynamic_cast<const ControlWidget*>(object);
    if (owner == nullptr) {
        return nullptr;
    }
    if (auto* line = qobject_cast<QLineEdit*>(object)) {
        return new EditAccessible(line, owner->Control());
    }
    if (auto* button = qobject_cast<QPushButton*>(object)) {
        return new ButtonAccessible(button, owner->Control());
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    // Qt asks the factory installed last first, so ours comes after QApplication's own.
    static const bool installed = [] {
        QAccessible::installFactory(&InterfaceFor);
        QCoreApplication::instance()->installEventFilter(
            new BlockingNotifier(QCoreApplication::instance()));
        return true;
    }();
    (void)installed;
}

}  // namespace kalvora::toolkit
