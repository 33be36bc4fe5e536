// Text for a console window: UTF-8 written whole characters at a time, and only to a console.
#include "cli/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

namespace kalvora {
namespace {

struct PrefixRow {
    const char* Name;
    std::string_view Text;
    std::size_t Whole;
};

TEST(WholeUtf8PrefixTest, AnUnfinishedCharacterAtTheEndWaits) {
    const PrefixRow rows[] = {
        {"empty", "", 0},
        {"ASCII", "tidak", 5},
        {"two bytes whole", "\xC3\xBC", 2},
        {"two bytes, first only", "mit \xC3", 4},
        {"three bytes whole", "Rp\xE2\x82\xAC", 5},
        {"three bytes, two of them", "Rp\xE2\x82", 2},
        {"three bytes, one of them", "Rp\xE2", 2},
        {"four bytes whole", "\xF0\x9F\x98\x80!", 5},
        {"four bytes, three of them", "a\xF0\x9F\x98", 1},
        {"four bytes, one of them", "a\xF0", 1},
        // Bytes that start no character are written as they are, not held back for ever.
        {"a lone continuation byte", "a\x80", 2},
        {"four continuation bytes", "\x80\x80\x80\x80", 4},
        {"a byte that is never UTF-8", "a\xFF", 2},
        {"an overlong lead", "a\xC0", 2},
    };
    for (const PrefixRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(WholeUtf8Prefix(row.Text), row.Whole);
    }
}

// A file is no console: the stream writes to it as it always did.
TEST(ConsoleOutputTest, AFileIsNoConsole) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ConsoleOutput output(file);
    EXPECT_FALSE(output.IsConsole());
    EXPECT_FALSE(output.Write("tidak \xC3\xBCmit.csv"));
    std::fclose(file);
}

}  // namespace
}  // namespace kalvora
