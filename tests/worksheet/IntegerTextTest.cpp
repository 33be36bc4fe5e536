/*
 * Checks the text-to-integer readers and the integer-to-text writer against tables of accepted and
 * refused texts. Outcome folds each reading into a Reading, which holds the value or the
 * EConvertError message, so one equality compares both and a failed expectation prints through
 * operator<<. Refused rows expect the message built by MessageFor, which quotes the whole text.
 * kCommonRows run against both widths, the range tables run against one width each, and the writer
 * is checked by reading its texts back.
 */
#include "worksheet/IntegerText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "worksheet/Exception.h"

namespace kalvora {
namespace {

using namespace std::string_literals;

// The outcome of a reading: the value, or the conversion error's message.
template <typename Integer>
struct Reading {
    // Empty when the reader threw; Message then holds the error text, and it is empty on success.
    std::optional<Integer> Value;
    std::string Message;
    bool operator==(const Reading&) const = default;
};

// Lets gtest print a Reading in failure output; the byte count exposes messages that differ only
// in bytes that do not print, such as NUL.
template <typename Integer>
std::ostream& operator<<(std::ostream& out, const Reading<Integer>& reading) {
    if (reading.Value) {
        return out << "value " << *reading.Value;
    }
    return out << "error \"" << reading.Message << "\" (" << reading.Message.size() << " bytes)";
}

// Calls read on text and turns an EConvertError into an empty value with its message; any other
// exception propagates and fails the test.
template <typename Integer, typename Read>
Reading<Integer> Outcome(Read read, const std::string& text) {
    try {
        return {read(text), ""};
    } catch (const EConvertError& e) {
        return {std::nullopt, e.Message()};
    }
}

Reading<int32_t> Read32(const std::string& text) {
    return Outcome<int32_t>(TextToInteger, text);
}
Reading<int64_t> Read64(const std::string& text) {
    return Outcome<int64_t>(TextToInt64, text);
}

// Builds the exact message a refused text is expected to raise; the text is embedded unchanged,
// with spaces and NUL bytes kept.
std::string MessageFor(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

struct IntegerRow {
    std::string Text;
    std::optional<int64_t> Value;  // nullopt: refused
};

// Rules shared by both widths, with values inside the 32-bit range.
const IntegerRow kCommonRows[] = {
    {"123", 123},
    {"  123", 123},
    {"+123", 123},
    {"007", 7},
    {"-123", -123},
    {"-0", 0},
    {"+0", 0},
    {"0", 0},
    {"00", 0},
    {"$1F", 31},
    {"x1F", 31},
    {"X1F", 31},
    {"0x1F", 31},
    {"0X1f", 31},
    {"$0000001F", 31},
    {"$abcdef", 0xABCDEF},
    {"$0", 0},
    {"0x0", 0},
    {"   $7", 7},
    {std::string(1000, '0') + "42", 42},
    {"$" + std::string(1000, '0') + "1", 1},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"\t5", std::nullopt},
    {"5 ", std::nullopt},
    {"- 5", std::nullopt},
    {"+ 5", std::nullopt},
    {"-$10", std::nullopt},
    {"+0x10", std::nullopt},
    {"-0x10", std::nullopt},
    {"-x1F", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"x", std::nullopt},
    {"X", std::nullopt},
    {"1F", std::nullopt},
    {"-$1F", std::nullopt},
    {"+0x1F", std::nullopt},
    {"00x1F", std::nullopt},
    {"0$1F", std::nullopt},
    {"$$1", std::nullopt},
    {"$ 1", std::nullopt},
    {"$1G", std::nullopt},
    {"0x-1", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"1,000", std::nullopt},
    {"1.000", std::nullopt},
    {"5.000.000", std::nullopt},
    {"12abc", std::nullopt},
    {" 12 ", std::nullopt},
    {"1e3", std::nullopt},
    {"1.", std::nullopt},
    {"\n1", std::nullopt},
    {"1\n", std::nullopt},
    // Bytes that are not ASCII digits or spaces: NUL, invalid UTF-8, Arabic-Indic and
    // full-width digits, no-break spaces.
    {"1\0"s
     "2",
     std::nullopt},
    {"\0"s
     "1",
     std::nullopt},
    {"\0"s, std::nullopt},
    {"\xFF", std::nullopt},
    {"1\xC3", std::nullopt},
    {"\xC3\xA9", std::nullopt},
    {"\u0661\u0662", std::nullopt},
    {"\uFF11", std::nullopt},
    {"\u00A0"
     "12",
     std::nullopt},
    {"12\u202F"
     "000",
     std::nullopt},
    {"\u200B"
     "1",
     std::nullopt},
};

// Every row must read the same in both widths, and the values lie within 32 bits, so the cast is
// exact. The rows show the accepted forms: optional leading spaces, one sign at most and only
// before decimal digits, and hex after $, x, X or 0x with no sign. Trailing spaces, tabs,
// grouping, exponents and any bytes that are not ASCII digits are refused.
TEST(TextToIntegerTest, CommonRules) {
    for (const IntegerRow& row : kCommonRows) {
        SCOPED_TRACE("text \"" + row.Text + "\"");
        if (row.Value) {
            EXPECT_EQ(Read32(row.Text), (Reading<int32_t>{static_cast<int32_t>(*row.Value), ""}));
            EXPECT_EQ(Read64(row.Text), (Reading<int64_t>{*row.Value, ""}));
        } else {
            EXPECT_EQ(Read32(row.Text), (Reading<int32_t>{std::nullopt, MessageFor(row.Text)}));
            EXPECT_EQ(Read64(row.Text), (Reading<int64_t>{std::nullopt, MessageFor(row.Text)}));
        }
    }
}

// The reading without the error takes exactly what TextToInteger takes, with the same value.
TEST(TextToIntegerTest, TheReadingWithoutTheErrorAgrees) {
    // Adds texts beyond the common rows: the 32-bit limits on both sides, hex that fits or
    // overflows 32 bits, and grouped or prefixed texts that must be refused.
    std::vector<std::string> texts = {"2147483647", "-2147483648", "2147483648", "$FFFFFFFF",
                                      "$100000000", "1.000",       "Rp5",        " 5 "};
    for (const IntegerRow& row : kCommonRows) {
        texts.push_back(row.Text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        const Reading<int32_t> reading = Read32(text);
        // TryTextToInteger must give the value exactly when TextToInteger does, and nullopt
        // exactly when it throws.
        EXPECT_EQ(TryTextToInteger(text), reading.Value);
    }
}

TEST(TextToIntegerTest, MessagesQuoteTheWholeText) {
    EXPECT_EQ(Read32("").Message, "'' is not a valid integer value");
    EXPECT_EQ(Read32("12abc").Message, "'12abc' is not a valid integer value");
    EXPECT_EQ(Read32(" 12 ").Message, "' 12 ' is not a valid integer value");
    // The s suffix keeps the NUL inside the string, where a plain literal would end at it; the
    // message must carry every byte.
    const std::string withNul = "7\0x"s;
    EXPECT_EQ(Read32(withNul).Message, "'7\0x' is not a valid integer value"s);
}

// Decimal texts must lie in the signed 32-bit range, leading zeros aside, while hex texts are
// taken as 32-bit patterns: $80000000 is the smallest int32 and $FFFFFFFF is -1. Hex needing more
// than 32 bits, such as $100000000, is refused, though zeros ahead of the eight digits are
// allowed.
TEST(TextToIntegerTest, ThirtyTwoBitRange) {
    const IntegerRow rows[] = {
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"0002147483647", 2147483647},
        {"-0002147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"+2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"4294967296", std::nullopt},
        {"4294967295", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483648LL},
        {"$FFFFFFFF", -1},
        {"0xFFFFFFFE", -2},
        {"$00000000FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"$FFFFFFFFF", std::nullopt},
    };
    for (const IntegerRow& row : rows) {
        SCOPED_TRACE("text \"" + row.Text + "\"");
        const Reading<int32_t> expected =
            row.Value ? Reading<int32_t>{static_cast<int32_t>(*row.Value), ""}
                      : Reading<int32_t>{std::nullopt, MessageFor(row.Text)};
        EXPECT_EQ(Read32(row.Text), expected);
    }
}

// The same rules at 64 bits. Decimal texts may run to the int64 limits, and hex is taken as a
// 64-bit pattern, so 0xFFFFFFFFFFFFFFFF is -1, while $FFFFFFFF, which is -1 to the 32-bit reader,
// is positive here.
TEST(TextToInt64Test, SixtyFourBitRange) {
    const IntegerRow rows[] = {
        {"2147483648", 2147483648LL},
        {"201863462818", 201863462818LL},
        {"-201863462912", -201863462912LL},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", 0x100000000LL},
        {"$7FFFFFFFFFFFFFFF", std::numeric_limits<int64_t>::max()},
        {"$8000000000000000", std::numeric_limits<int64_t>::min()},
        {"0xFFFFFFFFFFFFFFFF", -1},
        {"$FFFFFFFF", 0xFFFFFFFFLL},
        {"$10000000000000000", std::nullopt},
    };
    for (const IntegerRow& row : rows) {
        SCOPED_TRACE("text \"" + row.Text + "\"");
        const Reading<int64_t> expected =
            row.Value ? Reading<int64_t>{*row.Value, ""}
                      : Reading<int64_t>{std::nullopt, MessageFor(row.Text)};
        EXPECT_EQ(Read64(row.Text), expected);
    }
}

// Long texts must neither hang nor lose bytes of the message.
TEST(TextToIntegerTest, MegabyteTexts) {
    // A mebibyte of leading spaces or zeros still reads as the final digit.
    const std::string spacesThenDigit = std::string(1 << 20, ' ') + "5";
    EXPECT_EQ(Read32(spacesThenDigit), (Reading<int32_t>{5, ""}));

    const std::string zerosThenDigit = std::string(1 << 20, '0') + "5";
    EXPECT_EQ(Read64(zerosThenDigit), (Reading<int64_t>{5, ""}));

    // These texts are refused: too many digits, only spaces, zeros followed by a stray x, and
    // bytes above ASCII.
    for (const std::string& text :
         {std::string(1 << 20, '9'), std::string(1 << 20, ' '), std::string(1 << 20, '0') + "x",
          std::string(1 << 20, '\xFF')}) {
        const Reading<int32_t> reading = Read32(text);
        EXPECT_FALSE(reading.Value);
        // The message adds 31 bytes to the text, the two quotes plus the 29 bytes of " is not a
        // valid integer value", so any shorter size means bytes were dropped.
        EXPECT_EQ(reading.Message.size(), text.size() + 31);
        EXPECT_EQ(reading.Message, MessageFor(text));
    }
}

TEST(IntegerToTextTest, Examples) {
    const std::pair<int32_t, const char*> rows[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {1234567, "1234567"},
        {-470, "-470"},
        {2147483647, "2147483647"},
        {-2147483647 - 1, "-2147483648"},
        {1000000000, "1000000000"},
    };
    // The expected texts carry no grouping and a leading minus, including for the smallest int32.
    for (const auto& [value, text] : rows) {
        EXPECT_EQ(IntegerToText(value), text);
    }
}

// Every text IntegerToText writes reads back to the same value; checked at the decade
// boundaries and on random values.
TEST(IntegerToTextTest, ReadsBack) {
    std::vector<int32_t> values = {std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max()};
    // For each power of ten from 1 to 1e9, the values one either side and their negatives hit the
    // points where the digit count changes; each of them fits in int32.
    for (int64_t power = 1; power <= 1'000'000'000; power *= 10) {
        for (int64_t v : {power - 1, power, power + 1, -power + 1, -power, -power - 1}) {
            values.push_back(static_cast<int32_t>(v));
        }
    }
    // A fixed seed keeps the random values the same from run to run.
    std::mt19937 random(20240601);
    // With only the minimum given, the upper bound defaults to the int32 maximum, so values are
    // drawn from the whole range.
    std::uniform_int_distribution<int32_t> any(std::numeric_limits<int32_t>::min());
    for (int i = 0; i < 100000; ++i) {
        values.push_back(any(random));
    }
    for (int32_t value : values) {
        const std::string text = IntegerToText(value);
        // ASSERT stops at the first mismatch instead of logging up to a hundred thousand failures.
        ASSERT_EQ(text, std::to_string(value));
        ASSERT_EQ(TextToInteger(text), value) << text;
    }
}

}  // namespace
}  // namespace kalvora
