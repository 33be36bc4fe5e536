// Figures as spreadsheets write them: the forms taken under each convention, and what the
// worksheet is given for a cell.
#include "batch/SpreadsheetFigure.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kalvora::batch {
namespace {

const NumberSeparators kDecimalComma{.GroupingChar = ".", .DecimalChar = ","};
const NumberSeparators kDecimalPoint{.GroupingChar = ",", .DecimalChar = "."};
// fr_FR's: a narrow no-break space (U+202F) between groups. Its "," is a decimal comma.
const NumberSeparators kNarrowSpace{.GroupingChar = "\xE2\x80\xAF", .DecimalChar = ","};
// Odd characters, so that a "." or "," written into the rules cannot pass.
const NumberSeparators kOdd{.GroupingChar = "~", .DecimalChar = "?"};

struct FormCase {
    const char* Cell;
    const NumberSeparators& Convention;
    std::optional<std::string> Digits;  // nothing: not a spreadsheet's figure
};

TEST(SpreadsheetFigureTest, TakesTheSpreadsheetsFormsOfEachConvention) {
    const FormCase cases[] = {
        // Indonesian settings: thousands ".", decimals ",".
        {"15.000.000", kDecimalComma, "15000000"},
        {"Rp15.000.000,00", kDecimalComma, "15000000"},
        {"-Rp. 5.000", kDecimalComma, "-5000"},
        {"Rp 007", kDecimalComma, "007"},
        {"rP.\xC2\xA0"
         "5.000",
         kDecimalComma, "5000"},
        {"RP1", kDecimalComma, "1"},
        {"  15.000.000  ", kDecimalComma, "15000000"},
        {"\xC2\xA0Rp 1.000\xC2\xA0 ", kDecimalComma, "1000"},
        {"15000000,00", kDecimalComma, "15000000"},
        {"1,0", kDecimalComma, "1"},
        {"-0,000", kDecimalComma, "-0"},
        {"1.234.567.890", kDecimalComma, "1234567890"},
        {"007.000", kDecimalComma, "007000"},
        {"123", kDecimalComma, "123"},
        {"-5", kDecimalComma, "-5"},
        // English settings: thousands ",", decimals ".".
        {"15,000,000", kDecimalPoint, "15000000"},
        {"Rp15,000,000.00", kDecimalPoint, "15000000"},
        {"-Rp. 5,000", kDecimalPoint, "-5000"},
        {"1.000", kDecimalPoint, "1"},
        // A tab file under a user's own characters.
        {"1\xE2\x80\xAF"
         "234\xE2\x80\xAF"
         "567,00",
         kNarrowSpace, "1234567"},
        {"Rp 1\xE2\x80\xAF"
         "000 ",
         kNarrowSpace, "1000"},
        {"1~234~567?00", kOdd, "1234567"},
        {"-Rp.1~000", kOdd, "-1000"},
    };
    for (const FormCase& row : cases) {
        SCOPED_TRACE(std::string("cell \"") + row.Cell + "\" under " + row.Convention.GroupingChar +
                     " " + row.Convention.DecimalChar);
        EXPECT_EQ(SpreadsheetDigits(row.Cell, row.Convention), row.Digits);
    }
}

TEST(SpreadsheetFigureTest, RefusesEveryOtherForm) {
    const std::optional<std::string> refused;
    const FormCase cases[] = {
        // A fraction of a rupiah, decimals without digits.
        {"15.000.000,50", kDecimalComma, refused},
        {"1,05", kDecimalComma, refused},
        {"15.000.000,", kDecimalComma, refused},
        {"15.000.000.00", kDecimalPoint, refused},
        // A misplaced group.
        {"1.5000", kDecimalComma, refused},
        {"15.00.000", kDecimalComma, refused},
        {"1234.567", kDecimalComma, refused},
        {".000", kDecimalComma, refused},
        {"1..000", kDecimalComma, refused},
        {"1.000.", kDecimalComma, refused},
        // The other convention's characters.
        {"15,000,000", kDecimalComma, refused},
        {"15.000.000", kDecimalPoint, refused},
        {"Rp15,000,000.00", kDecimalComma, refused},
        {"15.000,000", kDecimalPoint, refused},
        {"1.000", kOdd, refused},
        {"1,000", kOdd, refused},
        {"1 234", kNarrowSpace, refused},
        // The sign, the currency and the spaces in other places.
        {"Rp-5.000", kDecimalComma, refused},
        {"- 5", kDecimalComma, refused},
        {"-  Rp5", kDecimalComma, refused},
        {"+5.000", kDecimalComma, refused},
        {"--5", kDecimalComma, refused},
        {"Rp  5", kDecimalComma, refused},
        {"Rp..5", kDecimalComma, refused},
        {"Rp ", kDecimalComma, refused},
        {"5.000 Rp", kDecimalComma, refused},
        {"5.000-", kDecimalComma, refused},
        {"(5.000)", kDecimalComma, refused},
        {"IDR 5.000", kDecimalComma, refused},
        {"R p5", kDecimalComma, refused},
        {"\t5", kDecimalComma, refused},
        {"5\t", kDecimalComma, refused},
        {"5\xC2", kDecimalComma, refused},
        {"5 000", kDecimalComma, refused},
        // Nothing to read, and the window's other forms.
        {"", kDecimalComma, refused},
        {"   ", kDecimalComma, refused},
        {"Rp", kDecimalComma, refused},
        {"$1F", kDecimalComma, refused},
        {"0x10", kDecimalComma, refused},
        {"1e6", kDecimalComma, refused},
    };
    for (const FormCase& row : cases) {
        SCOPED_TRACE(std::string("cell \"") + row.Cell + "\" under " + row.Convention.GroupingChar +
                     " " + row.Convention.DecimalChar);
        EXPECT_EQ(SpreadsheetDigits(row.Cell, row.Convention), row.Digits);
    }
}

TEST(SpreadsheetFigureTest, TheWorksheetGetsTheCellUnlessOnlyItsDigitsAreAnInteger) {
    struct Case {
        const char* Cell;
        const char* Text;
    };
    const Case cases[] = {
        // What the window takes is given as it is.
        {"007", "007"},
        {"+5", "+5"},
        {"$1F", "$1F"},
        {"  5", "  5"},
        {"-0", "-0"},
        {"0x1F", "0x1F"},
        {"0X1f", "0X1f"},
        {"x1F", "x1F"},
        {"1234567890", "1234567890"},
        {"-2147483648", "-2147483648"},
        // A spreadsheet's figure, by its digits.
        {"15.000.000", "15000000"},
        {"Rp 007", "007"},
        {"Rp0,00", "0"},
        {" 5 ", "5"},
        {"-2.147.483.648", "-2147483648"},
        // Digits the window refuses, and other forms: the cell, which the worksheet refuses.
        {"2.147.483.648", "2.147.483.648"},
        {"Rp 99.999.999.999", "Rp 99.999.999.999"},
        {"Rp 1,5", "Rp 1,5"},
        {"15,000,000", "15,000,000"},
        {"2147483648", "2147483648"},
        {"00x1F", "00x1F"},
        {"-5x", "-5x"},
        {"-", "-"},
        {"", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string("cell \"") + row.Cell + "\"");
        std::string digits;
        EXPECT_EQ(WorksheetText(row.Cell, kDecimalComma, digits), row.Text);
    }
}

}  // namespace
}  // namespace kalvora::batch
