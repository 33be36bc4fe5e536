/*
 * Tests WalkList and FindNextControl on a form whose creation order differs from its tab order.
 * WalkList lists windowed controls in tab order, each container followed by its own windowed
 * contents. FindNextControl moves from a current control in a direction, either over tab stops
 * across the whole tree or over a container's direct children only, and wraps at the ends. Each
 * table case builds a fresh form and applies its visibility, enabled and tab-stop changes before
 * comparing the name of the result.
 */
#include "ui/toolkit/kernel/TabWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/controls/GroupBox.h"
#include "ui/toolkit/controls/Label.h"
#include "ui/toolkit/controls/Panel.h"
#include "ui/toolkit/controls/SpeedButton.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

// Creation order differs from tab order on purpose, at both levels; two non-windowed controls
// and a container without windowed children complete the picture.
// Walk list: Edit0, Panel, PanelEditA, PanelEditB, Group, GroupEdit, Edit3, Button, Empty.
// clang-format off
const ControlRow kWalkRows[] = {
    // Name          Kind                  Parent   L  T  W  H  Caption  Tab
    {"Edit3",        Make<TEdit>,          "",      0, 0, 0, 0, "",      3},
    {"Panel",        Make<TPanel>,         "",      0, 0, 0, 0, "",      1},
    {"PanelEditB",   Make<TEdit>,          "Panel", 0, 0, 0, 0, "",      1},
    {"PanelEditA",   Make<TEdit>,          "Panel", 0, 0, 0, 0, "",      0},
    {"Edit0",        Make<TEdit>,          "",      0, 0, 0, 0, "",      0},
    {"Label",        Make<TLabel>,         "",      0, 0, 0, 0, "Label"},
    {"Group",        Make<TGroupBox>,      "",      0, 0, 0, 0, "",      2},
    {"GroupEdit",    Make<TEdit>,          "Group", 0, 0, 0, 0, "",      0},
    {"Speed",        Make<TSpeedButton>,   "",      0, 0, 0, 0, ""},
    {"Button",       Make<TButton>,        "",      0, 0, 0, 0, "",      4},
    {"Empty",        Make<TPanel>,         "",      0, 0, 0, 0, "",      5},
    {"EmptyLabel",   Make<TLabel>,         "Empty", 0, 0, 0, 0, "x"},
};
// clang-format on

std::vector<std::string> Names(const std::vector<TWinControl*>& controls) {
    std::vector<std::string> names;
    for (const TWinControl* control : controls) {
        names.push_back(control->Name());
    }
    return names;
}

using WalkListTest = ToolkitTest;

// Label and Speed are missing from the list because they are not windowed controls. Empty is
// listed even though its only child is a label.
TEST_F(WalkListTest, ContainersBeforeTheirContentsInTabOrderNotCreationOrder) {
    TForm form(kTestFormProperties, kWalkRows);
    EXPECT_EQ(Names(WalkList(form)),
              (std::vector<std::string>{"Edit0", "Panel", "PanelEditA", "PanelEditB", "Group",
                                        "GroupEdit", "Edit3", "Button", "Empty"}));
    // A container's own list holds its contents, not the container itself.
    EXPECT_EQ(Names(WalkList(form.Find<TPanel>("Panel"))),
              (std::vector<std::string>{"PanelEditA", "PanelEditB"}));
    EXPECT_TRUE(WalkList(form.Find<TPanel>("Empty")).empty());
}

// These short aliases keep each kWalkCases row on one line where possible.
constexpr auto kForward = WalkDirection::Forward;
constexpr auto kBackward = WalkDirection::Backward;
constexpr auto kTabStops = WalkMode::TabStops;
constexpr auto kSiblings = WalkMode::Siblings;

// Each row describes one FindNextControl call and the name it should return.
struct WalkRow {
    const char* Name;
    std::string_view Container;  // empty: the form
    std::string_view Current;    // empty: no current control
    WalkDirection Direction;
    WalkMode Mode;
    std::string_view Expected;  // empty: nothing accepted
    // These four lists are applied to the fresh form before the walk.
    std::vector<std::string_view> Hidden = {};
    std::vector<std::string_view> Disabled = {};
    std::vector<std::string_view> NotTabStops = {};
    std::vector<std::string_view> MadeTabStops = {};
};

// Both modes skip hidden and disabled controls, including the contents of such containers. In the
// one-stop rows the current control comes back only after every other candidate fails, and with no
// usable stop the result is null. In sibling mode, a current control outside the container gives
// its first child going forward and its last going backward.
const WalkRow kWalkCases[] = {
    // Tab-stop mode over the whole window.
    {"containers are not stops", "", "Edit0", kForward, kTabStops, "PanelEditA"},
    {"next container's contents", "", "PanelEditB", kForward, kTabStops, "GroupEdit"},
    {"forward wraps to the first", "", "Button", kForward, kTabStops, "Edit0"},
    {"backward wraps to the last", "", "Edit0", kBackward, kTabStops, "Button"},
    {"backward into a container's contents", "", "Edit3", kBackward, kTabStops, "GroupEdit"},
    {"backward out of a container", "", "PanelEditA", kBackward, kTabStops, "Edit0"},
    {"no current, forward: first", "", "", kForward, kTabStops, "Edit0"},
    {"no current, backward: last", "", "", kBackward, kTabStops, "Button"},
    {"a container as current", "", "Panel", kForward, kTabStops, "PanelEditA"},
    {"hidden control skipped", "", "Edit0", kForward, kTabStops, "PanelEditB", {"PanelEditA"}},
    {"disabled control skipped",
     "",
     "Edit0",
     kForward,
     kTabStops,
     "PanelEditB",
     {},
     {"PanelEditA"}},
    {"contents of a disabled container skipped",
     "",
     "Edit0",
     kForward,
     kTabStops,
     "GroupEdit",
     {},
     {"Panel"}},
    {"contents of a hidden container skipped",
     "",
     "PanelEditB",
     kForward,
     kTabStops,
     "Edit3",
     {"Group"}},
    {"backward past a hidden container",
     "",
     "Edit3",
     kBackward,
     kTabStops,
     "Edit0",
     {"Group", "Panel"}},
    {"TabStop off skipped", "", "Edit0", kForward, kTabStops, "PanelEditB", {}, {}, {"PanelEditA"}},
    {"a container made a stop", "", "Edit0", kForward, kTabStops, "Panel", {}, {}, {}, {"Panel"}},
    {"one stop: current tested last",
     "",
     "Edit3",
     kForward,
     kTabStops,
     "Edit3",
     {},
     {},
     {"Edit0", "PanelEditA", "PanelEditB", "GroupEdit", "Button"}},
    {"one stop, backward",
     "",
     "Edit3",
     kBackward,
     kTabStops,
     "Edit3",
     {},
     {},
     {"Edit0", "PanelEditA", "PanelEditB", "GroupEdit", "Button"}},
    {"no stop at all",
     "",
     "Edit3",
     kForward,
     kTabStops,
     "",
     {"Edit3"},
     {},
     {"Edit0", "PanelEditA", "PanelEditB", "GroupEdit", "Button"}},
    {"no stop, no current",
     "",
     "",
     kBackward,
     kTabStops,
     "",
     {"Panel", "Group"},
     {"Button"},
     {"Edit0", "Edit3"}},
    // Sibling mode: only the container's direct children, TabStop not looked at.
    {"siblings: a non-stop container accepted", "", "Edit0", kForward, kSiblings, "Panel"},
    {"siblings: contents passed over", "", "Panel", kForward, kSiblings, "Group"},
    {"siblings: backward", "", "Group", kBackward, kSiblings, "Panel"},
    {"siblings: forward wraps", "", "Empty", kForward, kSiblings, "Edit0"},
    {"siblings: backward wraps", "", "Edit0", kBackward, kSiblings, "Empty"},
    {"siblings: TabStop ignored",
     "",
     "Edit0",
     kForward,
     kSiblings,
     "Panel",
     {},
     {},
     {"Panel", "Group"}},
    {"siblings: hidden sibling skipped", "", "Panel", kForward, kSiblings, "Edit3", {"Group"}},
    {"siblings inside a container", "Panel", "PanelEditA", kForward, kSiblings, "PanelEditB"},
    {"siblings inside a container wrap", "Panel", "PanelEditB", kForward, kSiblings, "PanelEditA"},
    {"siblings: the only one left is current",
     "Panel",
     "PanelEditA",
     kForward,
     kSiblings,
     "PanelEditA",
     {"PanelEditB"}},
    {"current outside the container, forward", "Panel", "Edit0", kForward, kSiblings, "PanelEditA"},
    {"current outside the container, backward", "Panel", "Edit0", kBackward, kSiblings,
     "PanelEditB"},
    // A container without windowed children.
    {"empty list, forward", "Empty", "", kForward, kTabStops, ""},
    {"empty list, siblings", "Empty", "", kBackward, kSiblings, ""},
};

using FindNextControlTest = ToolkitTest;

TEST_F(FindNextControlTest, Walks) {
    for (const WalkRow& row : kWalkCases) {
        SCOPED_TRACE(row.Name);
        // A fresh form per row keeps one row's hiding, disabling and tab-stop changes from leaking
        // into the next.
        TForm form(kTestFormProperties, kWalkRows);
        for (std::string_view name : row.Hidden) {
            form.Find<TControl>(name).SetVisible(false);
        }
        for (std::string_view name : row.Disabled) {
            form.Find<TControl>(name).SetEnabled(false);
        }
        for (std::string_view name : row.NotTabStops) {
            form.Find<TWinControl>(name).SetTabStop(false);
        }
        for (std::string_view name : row.MadeTabStops) {
            form.Find<TWinControl>(name).SetTabStop(true);
        }
        // An empty Container means the walk runs over the whole form.
        TWinControl& container =
            row.Container.empty() ? form : form.Find<TWinControl>(row.Container);
        TWinControl* current = row.Current.empty() ? nullptr : &form.Find<TWinControl>(row.Current);

        TWinControl* next = FindNextControl(container, current, row.Direction, row.Mode);

        // A null result is compared as "", which is the expected value for rows where nothing is
        // accepted.
        EXPECT_EQ(next != nullptr ? next->Name() : "", row.Expected);
    }
}

}  // namespace
}  // namespace kalvora::toolkit::testing
