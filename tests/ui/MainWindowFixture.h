#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "tests/support/SeparatorsGuard.h"
#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/support/NoWindowLeft.h"
#include "ui/AboutBox.h"
#include "ui/Form1.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora::testing {

// The program's two windows as start-up makes them, the main window shown and active, with
// "," and "." as separators. Modal boxes are answered by `boxes`; one that opens unanswered
// fails the test.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedReader_ = SetSeparatorsReader(nullptr);
        SetNumberSeparators({.GroupingChar = ",", .DecimalChar = "."});
        toolkit::SetApplicationTitle("Kalvora");
        form_ = std::make_unique<TForm1>();
        about_ = std::make_unique<TAboutBox>();
        AboutBox = about_.get();
        form().Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget(), 30000));
    }

    void TearDown() override {
        for (const SeenBox& box : boxes.Seen()) {
            EXPECT_FALSE(box.Unexpected) << "unexpected box: " << box.Text.toStdString();
        }
        EXPECT_EQ(boxes.Pending(), 0) << "an armed answer found no box";
        AboutBox = nullptr;
        about_.reset();
        form_.reset();
        SetSeparatorsReader(savedReader_);
        ExpectNoTopLevelWindowLeft();
    }

    TForm1& form() { return *form_; }
    TAboutBox& about() { return *about_; }

    // A key press as the keyboard delivers it: to the widget that has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = FocusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the focus";
        QTest::keyClick(target, key, modifiers);
    }
    void Type(const char* text) {
        QWidget* target = FocusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target, QString::fromUtf8(text));
    }

    // The name of the control that has the focus, checked against Qt's focus widget.
    std::string Focused() {
        toolkit::TWinControl* active = form().ActiveControl();
        if (active == nullptr) {
            return "(none)";
        }
        EXPECT_EQ(active->Widget(), FocusWidget()) << "Qt's focus is not on " << active->Name();
        return active->Name();
    }

    // Qt's focus widget, once the window system has delivered the activation that follows
    // a closed box or window.
    static QWidget* FocusWidget() {
        if (QApplication::focusWidget() == nullptr) {
            (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 1000);
        }
        return QApplication::focusWidget();
    }

    void Focus(const char* name) { form().FocusControl(form().Find<toolkit::TWinControl>(name)); }

    std::string Text(Field field) { return form().FieldText(field); }
    void SetText(Field field, const char* text) { form().SetFieldText(field, text); }

    bool WholeTextSelected(const toolkit::TEdit& edit) {
        auto* line = static_cast<QLineEdit*>(edit.Widget());
        return line->selectedText() == line->text();
    }

    ModalBoxDriver boxes;

  private:
    SeparatorsGuard separators_;
    SeparatorsReader savedReader_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TAboutBox> about_;
};

}  // namespace kalvora::testing
