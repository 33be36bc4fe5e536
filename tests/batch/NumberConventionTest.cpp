// The file's number convention: named, else by the delimiter, and a tab file's from the user.
#include "batch/NumberConvention.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/Printers.h"

namespace kalvora::batch {
namespace {

// A named decimal mark decides first; otherwise a semicolon gives decimal comma and a comma gives
// decimal point. Only a tab file with no named mark calls the user's function, and asked checks
// that every other case leaves it uncalled.
TEST(NumberConventionTest, DecidedByTheNameThenTheDelimiterThenTheUser) {
    const NumberSeparators comma{.GroupingChar = ".", .DecimalChar = ","};
    const NumberSeparators point{.GroupingChar = ",", .DecimalChar = "."};
    // The user's separators match neither convention, so a result taken from them cannot pass for
    // either default.
    const NumberSeparators user{.GroupingChar = "\xE2\x80\xAF", .DecimalChar = "~"};
    struct Case {
        const char* Name;
        char Delimiter;
        std::optional<DecimalMark> Named;
        NumberSeparators Convention;
        bool AsksTheUser;
    };
    const Case cases[] = {
        {"semicolon", ';', std::nullopt, comma, false},
        {"comma", ',', std::nullopt, point, false},
        {"tab", '\t', std::nullopt, user, true},
        {"semicolon, decimal point named", ';', DecimalMark::Point, point, false},
        {"comma, decimal comma named", ',', DecimalMark::Comma, comma, false},
        {"tab, decimal comma named", '\t', DecimalMark::Comma, comma, false},
        {"tab, decimal point named", '\t', DecimalMark::Point, point, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        bool asked = false;
        const auto userSeparators = [&] {
            asked = true;
            return user;
        };
        // The function returns the separators it picked, or the user's as they are given.
        EXPECT_EQ(FileConvention(row.Delimiter, row.Named, userSeparators), row.Convention);
        EXPECT_EQ(asked, row.AsksTheUser);
    }
    // Without the user's separators, a tab file has the window's defaults.
    EXPECT_EQ(FileConvention('\t', std::nullopt, {}), point);
}

}  // namespace
}  // namespace kalvora::batch
