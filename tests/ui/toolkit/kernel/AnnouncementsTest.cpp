// What a window announces to assistive technology: the live results a handler wrote, once it is
// done and only while the focus stays put; a dialog's captions when it becomes active.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/controls/Image.h"
#include "ui/toolkit/controls/Label.h"
#include "ui/toolkit/kernel/Announcements.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

// One announcement: the origin's name, then the names of the controls shown.
using Heard = std::vector<std::vector<std::string>>;

// clang-format off
const ControlRow kResultRows[] = {
    // Name      Kind           Parent Left Top Width Height Caption Tab  Style
    {"Income",   Make<TEdit>,   "",       5,   5,  100,   21, "0",    0},
    {"Calc",     Make<TButton>, "",       5,  40,   75,   25, "Calc", 1},
    {"Reset",    Make<TButton>, "",      90,  40,   75,   25, "Reset", 2},
    {"Verdict",  Make<TLabel>,  "",       5,  70,    3,   13, "",     kNoTabOrder, {.Live = true}},
    {"Monthly",  Make<TEdit>,   "",       5,  90,  100,   21, "0",    3, {.Live = true}},
    {"Yearly",   Make<TEdit>,   "",       5, 120,  100,   21, "0",    4, {.Live = true}},
    {"Note",     Make<TLabel>,  "",       5, 150,   30,   13, "Note"},
};

const ControlRow kDialogRows[] = {
    {"Icon",     Make<TImage>,  "",       5,   5,   32,   32, ""},
    {"Product",  Make<TLabel>,  "",      45,   5,   40,   13, "Product"},
    {"Hidden",   Make<TLabel>,  "",      45,  20,   40,   13, "Hidden"},
    {"Version",  Make<TLabel>,  "",      45,  35,   40,   13, "Version 1"},
    {"OK",       Make<TButton>, "",      45,  60,   75,   25, "OK",   0, {.Default = true}},
};
// clang-format on

constexpr FormProperties kDialogProperties{.Name = "Dialog",
                                           .Caption = "About",
                                           .ClientWidth = 200,
                                           .ClientHeight = 100,
                                           .BorderStyle = BorderStyle::Dialog};

class Announced : public ToolkitTest {
  protected:
    Announced()
        : previous_(SetAnnouncer([this](QWidget& origin, const std::vector<QWidget*>& shown) {
              std::vector<std::string> names{origin.objectName().toStdString()};
              for (const QWidget* widget : shown) {
                  names.push_back(widget->objectName().toStdString());
              }
              heard.push_back(names);
          })) {}
    ~Announced() override { SetAnnouncer(previous_); }

    void SetUp() override {
        ASSERT_TRUE(ShowAndActivate(form));
        form.FocusControl(form.Find<TButton>("Calc"));
        QCoreApplication::sendPostedEvents();
        heard.clear();
    }

    TControl& Control(std::string_view name) { return form.Find<TControl>(name); }
    // Presses Calc, whose handler does `handler`, and lets the posted events run.
    void Calculate(Handler handler) {
        const Heard before = heard;
        form.Find<TButton>("Calc").OnClick = std::move(handler);
        form.Find<TButton>("Calc").Click();
        EXPECT_EQ(heard, before) << "announced before the handler was done";
        QCoreApplication::sendPostedEvents();
    }

    Heard heard;
    Announcer previous_;
    TForm form{kTestFormProperties, kResultRows};
};

TEST_F(Announced, WhatAHandlerWroteIntoLiveControlsOnceInLayoutOrderOnBehalfOfTheFocus) {
    Calculate([this] {
        Control("Yearly").SetCaption("12");
        Control("Verdict").SetCaption("Owed");
        Control("Note").SetCaption("not live");
        Control("Monthly").SetCaption("1");
        Control("Yearly").SetCaption("12.00");  // written twice, said once
    });
    EXPECT_EQ(heard, (Heard{{"Calc", "Verdict", "Monthly", "Yearly"}}));

    // The same results again are a new calculation, said again.
    Calculate([this] { Control("Verdict").SetCaption("Owed"); });
    EXPECT_EQ(heard, (Heard{{"Calc", "Verdict", "Monthly", "Yearly"}, {"Calc", "Verdict"}}));
}

TEST_F(Announced, NothingWhenTheFocusMovesNothingLiveIsWrittenOrTheWindowIsDisabled) {
    Calculate([this] {
        Control("Verdict").SetCaption("");
        Control("Monthly").SetCaption("0");
        form.FocusControl(form.Find<TEdit>("Income"));
    });
    Calculate([this] { Control("Note").SetCaption("changed"); });
    // A system message box disables the window while it is shown (the error report on Windows).
    Calculate([this] {
        Control("Verdict").SetCaption("Owed");
        form.Widget()->setEnabled(false);
    });
    form.Widget()->setEnabled(true);
    EXPECT_EQ(heard, Heard{});
}

TEST_F(Announced, ADialogItsVisibleCaptionsOnBehalfOfItsFocusWhenActivatedAndNoOtherWindow) {
    TForm dialog{kDialogProperties, kDialogRows};
    dialog.Find<TControl>("Hidden").SetVisible(false);
    ASSERT_TRUE(ShowAndActivate(dialog));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(heard, (Heard{{"OK", "Icon", "Product", "Version"}}));  // the icon says nothing
    dialog.Hide();
    QCoreApplication::sendPostedEvents();
    heard.clear();

    // The main window (not a dialog) becomes active again: nothing.
    ASSERT_TRUE(ShowAndActivate(form));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(heard, Heard{});
}

}  // namespace
}  // namespace kalvora::toolkit::testing
