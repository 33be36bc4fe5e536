#include "batch/InputColumns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchFault.h"

namespace kalvora::batch {
namespace {

// Marks an input the header does not have.
constexpr std::nullopt_t kAbsent = std::nullopt;

TEST(InputColumnsTest, FindsInputsByNameWithoutRegardToCaseAndSurroundingSpaces) {
    struct Case {
        const char* Name;
        std::vector<std::string_view> Header;
        InputColumns Columns;  // inMonth, transport, dapur, pln, pam, phone, spp, lain, emas
    };
    // In the last case "in Month", with its inner space, and "emas2" match nothing, so only
    // positions 1 and 5 are found; the two empty names name no input and are no error.
    const Case cases[] = {
        {"the window's names in its order",
         {"inMonth", "transport", "dapur", "pln", "pam", "phone", "spp", "lain", "emas"},
         {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"income and gold price only",
         {"NIP", "Nama", "inMonth", "emas"},
         {2, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, 3}},
        {"case, spaces and tabs",
         {" EMAS ", "\tInMonth", "PLN  "},
         {1, kAbsent, kAbsent, 2, kAbsent, kAbsent, kAbsent, kAbsent, 0}},
        {"result names and repeated other names are not inputs",
         {"nisab", "inMonth", "", "", "sisa", "emas", "pesan", "in Month", "emas2"},
         {1, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, 5}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FindInputColumns(row.Header), row.Columns);
    }
}

TEST(InputColumnsTest, RefusesAHeaderWithoutIncomeOrGoldPriceOrWithAnInputTwice) {
    struct Case {
        std::vector<std::string_view> Header;
        std::string Message;
    };
    // Column numbers in the messages count from 1, so dapur at positions 2 and 4 is reported as
    // columns 3 and 5.
    const Case cases[] = {
        {{"NIP", "emas", "transport"}, "the header line has no column named inMonth"},
        {{"inMonth", "transport"}, "the header line has no column named emas"},
        {{"nama", "gaji"}, "the header line has no column named inMonth"},
        {{"inMonth", "emas", "dapur", "x", " Dapur"},
         "columns 3 and 5 are both named dapur, so which one to read is not clear"},
        {{"INMONTH", "inmonth"},
         "columns 1 and 2 are both named inMonth, so which one to read is not clear"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Message);
        try {
            FindInputColumns(row.Header);
            ADD_FAILURE() << "not refused";
        } catch (const BatchFailure& failure) {
            EXPECT_EQ(failure.Details().Line, 1);
            EXPECT_EQ(FaultReason(failure.Details()), row.Message);
        }
    }
}

}  // namespace
}  // namespace kalvora::batch
