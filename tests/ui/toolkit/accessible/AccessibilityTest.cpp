// What assistive technology sees of the controls: tab stops are focusable although Qt's focus
// policy is off, focusing one through it is a focus move of the window, labels are linked to
// the controls they name, and edits and buttons keep what Qt's own interfaces offer.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/toolkit/TestForms.h"
#include "ui/controls/EnterAsTab.h"
#include "ui/toolkit/boxes/WarningBox.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/controls/GroupBox.h"
#include "ui/toolkit/controls/Label.h"
#include "ui/toolkit/controls/Panel.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

using Log = std::vector<std::string>;

// clang-format off
const ControlRow kRows[] = {
    // Name       Kind              Parent   Left Top Width Height Caption      Tab
    {"Group",     Make<TGroupBox>,  "",         5,   5,  200,  100, "Amounts",   0},
    {"Top",       Make<TLabel>,     "Group",    8,  20,   40,   13, "Upper"},
    {"Bottom",    Make<TLabel>,     "Group",    8,  32,   40,   13, "lower"},
    {"Edit1",     Make<TEdit>,      "Group",   80,  20,  100,   21, "12345",     0,
     {.LabeledBy = "Top Bottom"}},
    {"Mnemonic",  Make<TLabel>,     "Group",    8,  60,   40,   13, "Sum &b"},
    {"Edit2",     Make<TEdit>,      "Group",   80,  60,  100,   21, "",          1,
     {.ReadOnly = true, .LabeledBy = "Mnemonic"}},
    {"Verdict",   Make<TLabel>,     "Group",    8,  85,    3,   13, ""},
    {"Only",      Make<TGroupBox>,  "",         5, 110,  200,   50, "Alone",     1},
    {"Edit3",     Make<TEdit>,      "Only",    80,  20,  100,   21, "3",         0,
     {.LabeledBy = "Only"}},
    {"Button",    Make<TButton>,    "",       220,  20,   75,   25, "&Go",       2},
    {"Heading",   Make<TPanel>,     "",       220,  60,   75,   25, "Head",      3},
    {"Navigator", Make<TEnterAsTab>, "",      220, 100,   75,   25, "ET"},
    {"Recorder",  Make<RecordingGraphic>, "", 220, 140,   75,   25, ""},
};
// clang-format on

QAccessibleInterface& Accessible(const TControl& control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.Widget());
    EXPECT_NE(accessible, nullptr) << control.Name();
    return *accessible;
}

// The object names of the controls that stand in the given relation to this one.
std::vector<std::string> Related(const TControl& control, QAccessible::Relation relation) {
    std::vector<std::string> names;
    for (const auto& [other, kind] : Accessible(control).relations(relation)) {
        if (kind & relation) {
            names.push_back(other->object()->objectName().toStdString());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Offers(const TControl& control, const QString& action) {
    QAccessibleActionInterface* actions = Accessible(control).actionInterface();
    return actions != nullptr && actions->actionNames().contains(action);
}

class Accessibility : public ToolkitTest {
  protected:
    void SetUp() override {
        RecordFocusEvents(form, log);
        ASSERT_TRUE(ShowAndActivate(form));
        ASSERT_EQ(FocusedName(), "Edit1");
        log.clear();
    }

    TControl& Control(std::string_view name) { return form.Find<TControl>(name); }
    TWinControl& Windowed(std::string_view name) { return form.Find<TWinControl>(name); }
    QLineEdit& Line(std::string_view name) {
        return *static_cast<QLineEdit*>(form.Find<TEdit>(name).Widget());
    }
    // Asks the control's interface to take the focus, as a screen reader's "grab focus" does;
    // the move follows once the call has returned.
    void GrabFocus(std::string_view name) {
        const Log before = log;
        Accessible(Control(name))
            .actionInterface()
            ->doAction(QAccessibleActionInterface::setFocusAction());
        EXPECT_EQ(log, before) << "moved before the call returned";
        QCoreApplication::sendPostedEvents();
    }

    TForm form{kTestFormProperties, kRows};
    Log log;
};

TEST_F(Accessibility, EveryTabStopIsFocusableAndNothingElseWhileQtsPolicyStaysOff) {
    for (const auto& control : form.Controls()) {
        SCOPED_TRACE(control->Name());
        const auto* windowed = dynamic_cast<const TWinControl*>(control.get());
        const bool tabStop = windowed != nullptr && windowed->TabStop();
        EXPECT_EQ(Accessible(*control).state().focusable, tabStop);
        EXPECT_EQ(Offers(*control, QAccessibleActionInterface::setFocusAction()), tabStop);
        EXPECT_EQ(control->Widget()->focusPolicy(), Qt::NoFocus);
    }
    Windowed("Edit3").SetTabStop(false);
    EXPECT_FALSE(Accessible(Control("Edit3")).state().focusable);
    EXPECT_FALSE(Offers(Control("Edit3"), QAccessibleActionInterface::setFocusAction()));
}

TEST_F(Accessibility, TheFocusedStateFollowsTheFocusModel) {
    for (const char* name : {"Button", "Edit2", "Group", "Edit3"}) {
        SCOPED_TRACE(name);
        form.FocusControl(Windowed(name));
        for (const auto& control : form.Controls()) {
            EXPECT_EQ(Accessible(*control).state().focused, control->Name() == name)
                << control->Name();
        }
    }
}

TEST_F(Accessibility, GrabbingTheFocusIsAFocusMoveWithItsExitAndEnterHandlers) {
    GrabFocus("Edit3");
    EXPECT_EQ(log, (Log{"exit Edit1", "exit Group", "enter Only", "enter Edit3"}));
    EXPECT_EQ(form.ActiveControl(), &Windowed("Edit3"));
    EXPECT_EQ(FocusedName(), "Edit3");
    EXPECT_EQ(Line("Edit3").selectedText(), "3") << "entered as by program: the text selected";

    // An exit handler that moves the focus decides where it ends, as in any move.
    Windowed("Edit3").OnExit = [&] {
        log.push_back("exit Edit3");
        form.FocusControl(Windowed("Edit2"));
    };
    log.clear();
    GrabFocus("Button");
    EXPECT_EQ(log, (Log{"exit Edit3", "exit Only", "enter Group", "enter Edit2"}));
    EXPECT_EQ(FocusedName(), "Edit2");
}

TEST_F(Accessibility, AnErrorFromTheExitHandlerIsReportedAndTheFocusArrives) {
    RecordedErrors errors;
    Windowed("Edit1").OnExit = [] { throw std::runtime_error("not a number"); };
    GrabFocus("Edit2");
    EXPECT_EQ(errors.Messages(), (std::vector<std::string>{"not a number"}));
    EXPECT_EQ(FocusedName(), "Edit2");
}

TEST_F(Accessibility, NoFocusIsOfferedToAControlThatCannotTakeIt) {
    form.Find<TEdit>("Edit3").SetEnabled(false);
    EXPECT_FALSE(Offers(Control("Edit3"), QAccessibleActionInterface::setFocusAction()));
    GrabFocus("Edit3");
    Windowed("Only").SetVisible(false);
    form.Find<TEdit>("Edit3").SetEnabled(true);
    EXPECT_FALSE(Offers(Control("Edit3"), QAccessibleActionInterface::setFocusAction()));
    GrabFocus("Edit3");
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(FocusedName(), "Edit1");
}

// While a modal box is shown the window takes no input: assistive technology can neither move
// its focus, nor press its buttons, nor write or select in its edits, and sees its edits and
// buttons not enabled.
TEST_F(Accessibility, AModalBoxBlocksEveryRequestFromOutside) {
    auto& button = form.Find<TButton>("Button");
    auto* pushButton = static_cast<QPushButton*>(button.Widget());
    const char* const inputs[] = {"Edit1", "Edit3", "Button"};
    const auto enabled = [&] {
        std::vector<std::string> names;
        for (const char* name : inputs) {
            if (!Accessible(Control(name)).state().disabled) {
                names.push_back(name);
            }
        }
        return names;
    };
    kalvora::testing::ModalBoxDriver boxes;
    bool offeredWhileBlocked = true;
    bool pressedWhileBlocked = true;
    std::vector<std::string> enabledWhileBlocked;
    boxes.Answer([&](QWidget& box) {
        enabledWhileBlocked = enabled();
        offeredWhileBlocked =
            Offers(Control("Edit3"), QAccessibleActionInterface::setFocusAction()) ||
            Offers(button, QAccessibleActionInterface::pressAction());
        GrabFocus("Edit3");
        // A press that is carried out shows the button down at once and clicks it later.
        Accessible(button).actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        pressedWhileBlocked = pushButton->isDown();

        QAccessibleInterface& edit = Accessible(Control("Edit1"));
        edit.setText(QAccessible::Value, "1");
        edit.editableTextInterface()->insertText(0, "2");
        edit.editableTextInterface()->replaceText(0, 1, "3");
        edit.editableTextInterface()->deleteText(0, 1);
        edit.textInterface()->setSelection(0, 1, 2);
        edit.textInterface()->setCursorPosition(1);
        kalvora::testing::ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });
    ShowWarningBox("blocked");

    EXPECT_EQ(enabledWhileBlocked, std::vector<std::string>{});
    EXPECT_FALSE(offeredWhileBlocked);
    EXPECT_FALSE(pressedWhileBlocked);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(form.Find<TEdit>("Edit1").Text(), "12345");
    EXPECT_EQ(Line("Edit1").selectedText(), "12345") << "the selection moved";

    EXPECT_EQ(enabled(), (std::vector<std::string>{"Edit1", "Edit3", "Button"}));
    EXPECT_TRUE(Offers(Control("Edit3"), QAccessibleActionInterface::setFocusAction()));
    EXPECT_TRUE(Offers(button, QAccessibleActionInterface::pressAction()));
}

TEST_F(Accessibility, LabelsAndTheirControlsAreLinkedBothWays) {
    using Names = std::vector<std::string>;
    // A control in a titled group box is labeled by the box as well.
    EXPECT_EQ(Related(Control("Edit1"), QAccessible::Label), (Names{"Bottom", "Group", "Top"}));
    EXPECT_EQ(Related(Control("Top"), QAccessible::Labelled), Names{"Edit1"});
    EXPECT_EQ(Related(Control("Bottom"), QAccessible::Labelled), Names{"Edit1"});
    EXPECT_EQ(Related(Control("Edit3"), QAccessible::Label), Names{"Only"});
    EXPECT_EQ(Related(Control("Only"), QAccessible::Labelled), Names{"Edit3"});
    // The names set from the captions stay.
    EXPECT_EQ(Control("Edit1").Widget()->accessibleName(), "Upper lower");
    EXPECT_EQ(Accessible(Control("Edit1")).text(QAccessible::Name), "Upper lower");
    EXPECT_EQ(Accessible(Control("Edit3")).text(QAccessible::Name), "Alone");
}

// A caption with "&" would make Qt's label a mnemonic that takes Alt+letter away from the
// window's dialog keys; such a label stays unlinked and shows its "&".
TEST_F(Accessibility, ALabelWithAnAmpersandIsNoMnemonic) {
    OfferLog offers;
    AttachRecorders(form, offers);
    const auto offeredAltKey = [&](char letter) {
        return std::find(offers.begin(), offers.end(),
                         Offer{"Recorder", static_cast<std::uint16_t>(letter), kAltKeyDataBit}) !=
               offers.end();
    };
    auto* label = static_cast<QLabel*>(Control("Mnemonic").Widget());
    EXPECT_EQ(label->buddy(), nullptr);
    PressKey(Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(offeredAltKey('B'));
    EXPECT_EQ(FocusedName(), "Edit1");
    EXPECT_EQ(log, Log{});

    // Linked again once the caption loses its "&", unlinked when it gains one.
    Control("Mnemonic").SetCaption("Sum b");
    EXPECT_EQ(Related(Control("Edit2"), QAccessible::Label),
              (std::vector<std::string>{"Group", "Mnemonic"}));
    Control("Mnemonic").SetCaption("Sum &c");
    EXPECT_EQ(label->buddy(), nullptr);
    PressKey(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(offeredAltKey('C'));
    EXPECT_EQ(FocusedName(), "Edit1");
}

// A caption reads as its own text. An empty one says nothing, where Qt would lend it the title
// of the group box around it.
TEST_F(Accessibility, ACaptionReadsAsItsOwnTextAndAnEmptyOneSaysNothing) {
    QAccessibleInterface& verdict = Accessible(Control("Verdict"));
    EXPECT_EQ(verdict.role(), QAccessible::StaticText);
    EXPECT_EQ(verdict.text(QAccessible::Name), "");
    ASSERT_NE(verdict.textInterface(), nullptr);
    EXPECT_EQ(verdict.textInterface()->characterCount(), 0);

    Control("Verdict").SetCaption("Owed");
    EXPECT_EQ(verdict.text(QAccessible::Name), "Owed");
    EXPECT_EQ(verdict.textInterface()->text(0, verdict.textInterface()->characterCount()), "Owed");
    EXPECT_EQ(Accessible(Control("Top")).text(QAccessible::Name), "Upper");
}

// Plain text is one run without attributes, over the whole text, from any offset in it. A screen
// reader joins the runs to find the extent of what it reads: Orca 43, given an empty run at each
// offset, read "120,000,000.00" as "120,000,000.0".
TEST_F(Accessibility, ThePlainTextOfAnEditOrACaptionIsOneRunWithoutAttributes) {
    Control("Verdict").SetCaption("Owed");
    for (const char* name : {"Edit1", "Verdict"}) {
        QAccessibleTextInterface* text = Accessible(Control(name)).textInterface();
        ASSERT_NE(text, nullptr) << name;
        const int count = text->characterCount();
        ASSERT_GT(count, 1) << name;
        for (const int offset : {0, count / 2, count - 1}) {
            int start = -1, end = -1;
            EXPECT_EQ(text->attributes(offset, &start, &end), "") << name << " at " << offset;
            EXPECT_EQ(start, 0) << name << " at " << offset;
            EXPECT_EQ(end, count) << name << " at " << offset;
        }
    }
}

TEST_F(Accessibility, AnEditKeepsItsTextInterface) {
    QAccessibleInterface& edit = Accessible(Control("Edit1"));
    EXPECT_EQ(edit.role(), QAccessible::EditableText);
    EXPECT_TRUE(edit.state().editable);
    EXPECT_FALSE(edit.state().readOnly);
    EXPECT_TRUE(edit.state().selectableText);
    EXPECT_EQ(edit.text(QAccessible::Value), "12345");

    QAccessibleTextInterface* text = edit.textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(1, 3), "23");
    ASSERT_EQ(text->selectionCount(), 1) << "entered by program: the whole text selected";
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 5));
    text->setSelection(0, 1, 4);
    EXPECT_EQ(Line("Edit1").selectedText(), "234");
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(2);
    EXPECT_EQ(text->cursorPosition(), 2);
    EXPECT_EQ(text->textAtOffset(2, QAccessible::CharBoundary, &start, &end), "3");
    EXPECT_EQ(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), "12345");

    // Characters stand left to right inside the box, and each point finds its character.
    const QRect box(Line("Edit1").mapToGlobal(QPoint(0, 0)), Line("Edit1").size());
    for (int offset = 0; offset < 5; ++offset) {
        SCOPED_TRACE(offset);
        const QRect character = text->characterRect(offset);
        EXPECT_TRUE(box.contains(character)) << "outside the box";
        if (offset > 0) {
            EXPECT_GT(character.left(), text->characterRect(offset - 1).left());
        }
        EXPECT_EQ(text->offsetAtPoint(character.center() - QPoint(character.width() / 4, 0)),
                  offset);
    }
    EXPECT_EQ(text->characterRect(5), QRect()) << "past the end";

    QAccessibleEditableTextInterface* editable = edit.editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->insertText(5, "6");
    editable->deleteText(0, 1);
    editable->replaceText(1, 3, "x");
    EXPECT_EQ(form.Find<TEdit>("Edit1").Text(), "2x56");
    edit.setText(QAccessible::Value, "789");
    EXPECT_EQ(form.Find<TEdit>("Edit1").Text(), "789");
    EXPECT_EQ(log, Log{}) << "writing the text moves no focus";

    // A read-only edit takes no text from outside, as it takes none from the keyboard.
    QAccessibleInterface& readOnly = Accessible(Control("Edit2"));
    EXPECT_TRUE(readOnly.state().readOnly);
    readOnly.editableTextInterface()->insertText(0, "1");
    readOnly.editableTextInterface()->replaceText(0, 0, "2");
    readOnly.setText(QAccessible::Value, "3");
    EXPECT_EQ(form.Find<TEdit>("Edit2").Text(), "");
}

TEST_F(Accessibility, AButtonKeepsItsPressAction) {
    auto& button = form.Find<TButton>("Button");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    QAccessibleInterface& accessible = Accessible(button);
    EXPECT_EQ(accessible.role(), QAccessible::Button);
    EXPECT_EQ(accessible.text(QAccessible::Name), "Go");
    EXPECT_EQ(accessible.text(QAccessible::Accelerator),
              QKeySequence(Qt::ALT | Qt::Key_G).toString(QKeySequence::NativeText));
    EXPECT_FALSE(accessible.state().defaultButton);
    ASSERT_TRUE(Offers(button, QAccessibleActionInterface::pressAction()));

    accessible.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
    // Pressed as the mouse presses it: the focus moves to the button first (running the exit
    // handler of the control that had it), then the button clicks.
    EXPECT_EQ(FocusedName(), "Button");
    EXPECT_TRUE(accessible.state().defaultButton) << "the focused button is the marked one";
    EXPECT_TRUE(accessible.state().focused);
}

}  // namespace
}  // namespace kalvora::toolkit::testing
