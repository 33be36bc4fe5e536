#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/toolkit/TestForms.h"
#include "ui/controls/EnterAsTab.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

// Creation order interleaves windowed and non-windowed controls, and tab order runs against
// creation order, so that neither can pass for the offer order.
// clang-format off
const ControlRow kOfferRows[] = {
    // Name            Kind                       Parent  Left Top Width Height Caption Tab
    {"WinA",           Make<RecordingContainer>,  "",        5,   5,  140,   80, "",     1},
    {"InnerWin",       Make<RecordingContainer>,  "WinA",    5,   5,   60,   30, "",     0},
    {"InnerGraphic",   Make<RecordingGraphic>,    "WinA",    0,   0,    0,    0, ""},
    {"Graphic1",       Make<RecordingGraphic>,    "",        0,   0,    0,    0, ""},
    {"WinB",           Make<RecordingContainer>,  "",      150,   5,  140,   80, "",     0},
    {"EditInB",        Make<TEdit>,               "WinB",    5,   5,  100,   21, "",     0},
    {"Graphic2",       Make<RecordingGraphic>,    "",        0,   0,    0,    0, ""},
};
// clang-format on

// Non-windowed before windowed at each level, each group in creation order, a container's
// children before its next sibling.
const std::vector<std::string> kOfferOrder = {"Graphic1",     "Graphic2", "WinA",
                                              "InnerGraphic", "InnerWin", "WinB"};

std::vector<std::string> Names(const OfferLog& offers) {
    std::vector<std::string> names;
    for (const Offer& offer : offers) {
        names.push_back(offer.Control);
    }
    return names;
}

using OfferOrder = ToolkitTest;

TEST_F(OfferOrder, NonWindowedFirstThenWindowedInCreationOrderStoppingAtTheFirstTaker) {
    // Nobody takes it, then each control in turn takes it: the offer ends right there.
    for (std::size_t taker = 0; taker <= kOfferOrder.size(); ++taker) {
        const bool taken = taker < kOfferOrder.size();
        SCOPED_TRACE(taken ? "taken by " + kOfferOrder[taker] : "taken by nobody");
        TForm form(kTestFormProperties, kOfferRows);
        OfferLog offers;
        AttachRecorders(form, offers);
        if (taken) {
            RecorderOf(form, kOfferOrder[taker]).Acts = true;
        }

        DialogKeyNotification escape{.KeyCode = 27, .KeyData = 0, .Result = 0};
        form.DialogKey(escape);

        const std::size_t offered = taken ? taker + 1 : kOfferOrder.size();
        EXPECT_EQ(Names(offers),
                  std::vector<std::string>(kOfferOrder.begin(), kOfferOrder.begin() + offered));
        EXPECT_EQ(escape.Result, taken ? 1 : 0);
    }
}

TEST_F(OfferOrder, HiddenAndDisabledControlsAreOfferedToo) {
    TForm form(kTestFormProperties, kOfferRows);
    OfferLog offers;
    AttachRecorders(form, offers);
    for (const char* name : {"Graphic1", "WinA", "InnerWin"}) {
        form.Find<TControl>(name).SetVisible(false);
        form.Find<TControl>(name).SetEnabled(false);
    }
    form.Find<TControl>("Graphic2").SetEnabled(false);

    DialogKeyNotification enter{.KeyCode = 13, .KeyData = 0, .Result = 0};
    form.DialogKey(enter);

    EXPECT_EQ(Names(offers), kOfferOrder);
}

using OfferedKeys = ToolkitTest;

TEST_F(OfferedKeys, AKeyPressInAnEditTravelsTheSameOrder) {
    TForm form(kTestFormProperties, kOfferRows);
    OfferLog offers;
    AttachRecorders(form, offers);
    ASSERT_TRUE(ShowAndActivate(form));
    ASSERT_EQ(FocusedName(), "EditInB");

    PressKey(Qt::Key_Escape, Qt::NoModifier);

    EXPECT_EQ(Names(offers), kOfferOrder);
    for (const Offer& offer : offers) {
        EXPECT_EQ(offer.KeyCode, 27);
    }
}

// The Enter navigator, placed last, still comes before a default button placed first.
// clang-format off
const ControlRow kNavigatorRows[] = {
    // Name        Kind                Parent Left Top Width Height Caption Tab  Style
    {"OK",         Make<TButton>,      "",       5, 100,   75,   25, "OK",   2, {.Default = true}},
    {"Edit1",      Make<TEdit>,        "",       5,   5,  100,   21, "",     0},
    {"Edit2",      Make<TEdit>,        "",       5,  40,  100,   21, "",     1},
    {"Navigator",  Make<TEnterAsTab>,  "",     200,   5,   80,   27, "ET"},
};
// clang-format on

TEST_F(OfferedKeys, ANonWindowedNavigatorIsOfferedEnterBeforeAnyButton) {
    TForm form(kTestFormProperties, kNavigatorRows);
    int clicks = 0;
    form.Find<TButton>("OK").OnClick = [&] { ++clicks; };
    ASSERT_TRUE(ShowAndActivate(form));
    ASSERT_EQ(FocusedName(), "Edit1");
    ASSERT_TRUE(form.Find<TButton>("OK").Marked());

    PressKey(Qt::Key_Return);
    EXPECT_EQ(FocusedName(), "Edit2");
    EXPECT_EQ(clicks, 0) << "the default button must not see an Enter the navigator took";

    PressKey(Qt::Key_Return);
    ASSERT_EQ(FocusedName(), "OK");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "on a button the navigator declines and the button acts";
    EXPECT_EQ(FocusedName(), "OK");
}

}  // namespace
}  // namespace kalvora::toolkit::testing
