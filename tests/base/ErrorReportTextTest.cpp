/*
 * Checks when a full stop is added to an error message. From the rows: a message whose last byte
 * is above "." (0x2E), whether a letter, a digit or a UTF-8 continuation byte, gets one.
 * Punctuation at or below ".", a trailing space, and the empty message are left as they are.
 */
#include "base/ErrorReportText.h"

#include <gtest/gtest.h>

namespace kalvora::testing {
namespace {

TEST(ErrorReportText, AddsAFullStopAfterCharactersAboveTheFullStop) {
    struct Row {
        const char* Message;
        const char* Shown;
    };
    // The boundary rows sit on either side of ".": "-" (0x2D) and "." itself get nothing, while
    // "/" (0x2F) gets a stop.
    const Row rows[] = {
        {"abc", "abc."},
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"x.", "x."},
        {"(a)", "(a)"},
        {"'x'", "'x'"},
        {"!", "!"},
        {"-", "-"},
        {",", ","},
        {" ", " "},
        {"ends in a space ", "ends in a space "},
        {"7", "7."},
        {"ends in a digit 0", "ends in a digit 0."},
        {"/", "/."},  // the first character after "."
        {"Z", "Z."},
        {"~", "~."},
        {"", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9."},                // é: two bytes in UTF-8
        {"price \xE2\x82\xAC", "price \xE2\x82\xAC."},  // €: three bytes
    };
    for (const Row& row : rows) {
        // The trace names the message, so a failure shows which row of the one test failed.
        SCOPED_TRACE(row.Message);
        EXPECT_EQ(ErrorReportText(row.Message), row.Shown);
    }
}

}  // namespace
}  // namespace kalvora::testing
