/*
 * Builds the box that stands over long payroll work: a wrapped caption, a bar of a thousand steps
 * and a default Batal button that rejects the dialog. SetProgress maps a fraction of the work onto
 * the bar. Ctrl+C copies the title, caption and button text through the toolkit's copy text, and
 * every other key goes on to QDialog.
 */
#include "ui/payroll/ProgressBox.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/toolkit/boxes/MessageText.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora::payroll {

namespace {

// The bar shows work in thousandths, so a fraction of 0.4567 shows as step 457.
constexpr int kSteps = 1000;
// The bar's width in average characters: room for a file name in the line above it.
constexpr int kBarWidthInCharacters = 50;

}  // namespace

ProgressBox::ProgressBox(const QString& caption) {
    setObjectName(QStringLiteral("ProgressBox"));
    setWindowTitle(toolkit::ToQString(toolkit::ApplicationTitle()));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    caption_ = new QLabel(toolkit::MessageBoxText(caption), this);
    caption_->setObjectName(QStringLiteral("Message"));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    // The accessible name keeps the caption as passed, before MessageBoxText, and the Ctrl+C copy
    // reads it back from here rather than from the label.
    caption_->setAccessibleName(caption);

    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("Progress"));
    bar_->setRange(0, kSteps);
    bar_->setValue(0);
    bar_->setAccessibleName(caption);
    const QFontMetrics metrics(font());
    bar_->setMinimumWidth(metrics.averageCharWidth() * kBarWidthInCharacters);
    // The caption is given at least the bar's width, so a long line wraps no narrower than the
    // bar.
    caption_->setMinimumWidth(bar_->minimumWidth());

    cancel_ = new QPushButton(QStringLiteral("&Batal"), this);
    cancel_->setObjectName(QStringLiteral("Batal"));
    cancel_->setAccessibleName(QStringLiteral("Batal"));
    cancel_->setAutoDefault(true);
    // As both default and auto-default, Batal takes Enter, which cancels just as Esc does.
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel_);
    auto* whole = new QVBoxLayout(this);
    // With a fixed size the box keeps its layout's size hint and cannot be resized.
    whole->setSizeConstraint(QLayout::SetFixedSize);
    whole->setSpacing(metrics.height());
    whole->addWidget(caption_);
    whole->addWidget(bar_);
    whole->addLayout(row);
    cancel_->setFocus();
}

void ProgressBox::SetProgress(double done) {
    // Out-of-range fractions are clamped first: -0.2 shows 0 and 1.3 shows 1000.
    bar_->setValue(static_cast<int>(std::lround(std::clamp(done, 0.0, 1.0) * kSteps)));
}

void ProgressBox::keyPressEvent(QKeyEvent* event) {
    // Ctrl+C is answered here and accepted, so QDialog never sees it.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(toolkit::MessageBoxCopyText(
            windowTitle(), caption_->accessibleName(), {cancel_->text()}));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kalvora::payroll
