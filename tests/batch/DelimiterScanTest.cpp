#include "batch/DelimiterScan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kalvora::batch {
namespace {

TEST(DelimiterScanTest, CountsOutsideQuotedCellsUpToTheLineEnd) {
    struct Case {
        std::string_view Line;
        int Commas, Semicolons, Tabs;
        std::optional<char> Delimiter;
        std::string_view Rest;  // what is left after the line feed that ends the line
    };
    const Case cases[] = {
        {"a,b;c;d", 1, 2, 0, ';', ""},
        {"\"a,b,c\";d", 0, 1, 0, ';', ""},
        {"\"a\"\",b,c\";d", 0, 1, 0, ';', ""},            // a doubled quote stays inside
        {"a\"b,c,d;e", 2, 1, 0, ',', ""},                 // not at a cell start: a character
        {",\"a;b\";\"c,d\"", 1, 1, 0, std::nullopt, ""},  // quotes open after either
        {"\"a\nb;c\",d\n;;;", 1, 0, 0, ',', ";;;"},       // a quoted line feed goes on
        {"a\tb\tc,d", 1, 0, 2, '\t', ""},
        {"a,b;c", 1, 1, 0, std::nullopt, ""},
        {"a,b,c;d;e\tf\tg", 2, 2, 2, std::nullopt, ""},
        {"abc", 0, 0, 0, std::nullopt, ""},
        {"a;b\r\nc,d", 0, 1, 0, ';', "\nc,d"},  // CR LF: it ends at the CR
        {"a;b\rc,d,e", 0, 1, 0, ';', "c,d,e"},  // a CR alone ends it too
        {"\"a\rb,c\";d\r", 0, 1, 0, ';', ""},   // a quoted CR goes on
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Line);
        DelimiterScan scan;
        std::string_view line = row.Line;
        while (!line.empty()) {
            const char byte = line.front();
            line.remove_prefix(1);
            if (!scan.Take(byte)) {
                break;
            }
        }
        EXPECT_EQ(line, row.Rest);
        EXPECT_EQ(scan.Commas(), row.Commas);
        EXPECT_EQ(scan.Semicolons(), row.Semicolons);
        EXPECT_EQ(scan.Tabs(), row.Tabs);
        EXPECT_EQ(scan.Delimiter(), row.Delimiter);
    }
}

}  // namespace
}  // namespace kalvora::batch
