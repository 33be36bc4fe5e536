/*
 * Tests that ShowCommandFromValue turns 3 into Maximized and 7 into MinimizedNoActivate, and every
 * other listed value into Normal.
 */
#include "ui/toolkit/window/ShowCommand.h"

#include <gtest/gtest.h>

namespace kalvora::toolkit {
namespace {

TEST(ShowCommandFromValue, MaximizedAndMinimizedWithoutActivationElseNormal) {
    struct Row {
        int Value;
        ShowCommand Expected;
    };
    // The -1 and 3 + 65536 rows show that the value is used whole: 65539 is not reduced to its low
    // part 3, so it gives Normal.
    const Row rows[] = {
        {3, ShowCommand::Maximized},            // SW_SHOWMAXIMIZED
        {7, ShowCommand::MinimizedNoActivate},  // SW_SHOWMINNOACTIVE
        {0, ShowCommand::Normal},               // SW_HIDE
        {1, ShowCommand::Normal},               // SW_SHOWNORMAL
        {2, ShowCommand::Normal},               // SW_SHOWMINIMIZED
        {4, ShowCommand::Normal},               // SW_SHOWNOACTIVATE
        {5, ShowCommand::Normal},               // SW_SHOW
        {6, ShowCommand::Normal},               // SW_MINIMIZE
        {8, ShowCommand::Normal},               // SW_SHOWNA
        {9, ShowCommand::Normal},               // SW_RESTORE
        {10, ShowCommand::Normal},              // SW_SHOWDEFAULT
        {11, ShowCommand::Normal},              // SW_FORCEMINIMIZE
        {-1, ShowCommand::Normal},
        {3 + 65536, ShowCommand::Normal},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Value);
        EXPECT_EQ(ShowCommandFromValue(row.Value), row.Expected);
    }
}

}  // namespace
}  // namespace kalvora::toolkit
