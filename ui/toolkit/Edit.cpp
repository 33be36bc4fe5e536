#include "ui/toolkit/Edit.h"

#include <QLineEdit>

#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Layout.h"
#include "ui/toolkit/QtText.h"
#include "ui/toolkit/RoutedWidget.h"

namespace kalvora::toolkit {

QWidget* TEdit::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    auto* line = new Routed<QLineEdit>(*this, parentWidget);
    line->setReadOnly(row.style.readOnly);
    if (row.style.font != nullptr) {
        line->setFont(MakeFont(*row.style.font));
    }
    return line;
}

QLineEdit* TEdit::Line() const {
    return static_cast<QLineEdit*>(Widget());
}

std::string TEdit::Text() const {
    return ToStdString(Line()->text());
}

bool TEdit::ReadOnly() const {
    return Line()->isReadOnly();
}

void TEdit::CaptionChanged() {
    Line()->setText(ToQString(Caption()));
}

void TEdit::Entering(bool byMouse) {
    QLineEdit& line = *Line();
    const bool wholeTextSelected =
        line.selectionStart() == 0 && line.selectionLength() == line.text().size();
    if (autoSelect_ && !byMouse && !wholeTextSelected) {
        line.selectAll();
    }
}

void TEdit::ReceivingFocus(bool byMouse) {
    // Selected before the focus arrives, as the edit will be on entering: the line edit then
    // shows the selection without a blinking caret, as after a Tab of its own. Should the move
    // end elsewhere, losing the focus clears the selection again.
    if (autoSelect_ && !byMouse) {
        Line()->selectAll();
    }
}

}  // namespace kalvora::toolkit
