/*
 * Tests two byte scans over text. InvalidUtf8Offset gives the offset of the first byte of the
 * first ill-formed sequence, or npos when the whole text is well formed. IsAscii tells whether
 * every byte is at most 0x7F. The offset cases cover overlong forms, surrogates, code points above
 * U+10FFFF, lead bytes that never start a character, and sequences cut short. Some of them place
 * the bad byte just before, at or after an eight-byte boundary, and the IsAscii test puts a high
 * byte at each position.
 */
#include "batch/Utf8Validation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kalvora::batch {
namespace {

// npos is the answer for text with no bad byte, so the valid cases compare against it directly.
constexpr std::size_t kValid = std::string_view::npos;

TEST(Utf8ValidationTest, FindsTheFirstByteThatIsNotWellFormed) {
    struct Case {
        const char* Name;
        std::string Text;
        std::size_t Offset;
    };
    // The offset names the lead byte of the broken sequence, not the byte that breaks it: in
    // "\xE2\x28\xA1" the 0x28 is what is wrong, yet the expected offset is 0.
    const Case cases[] = {
        {"empty", "", kValid},
        {"ASCII", "5000000;Budi", kValid},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", kValid},
        {"edges: U+0080, U+07FF, U+FFFF, U+10FFFF", "\xC2\x80\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         kValid},
        {"NUL is a character", std::string("a\0b", 3), kValid},
        {"Windows-1252 e acute", "caf\xE9", 3},
        {"lone continuation byte", "a\x80", 1},
        {"overlong two bytes", "\xC0\xAF", 0},
        {"overlong three bytes", "\xE0\x80\xAF", 0},
        {"overlong four bytes", "\xF0\x80\x80\xAF", 0},
        {"surrogate", "\xED\xA0\x80", 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"F5 never leads", "\xF5\x80\x80\x80", 0},
        {"cut off at the end", "ab\xE2\x82", 2},
        {"continuation missing in the middle", "\xE2\x28\xA1", 0},
        {"after eight ASCII bytes", "abcdefgh\xFF", 8},
        {"after seven ASCII bytes", "abcdefg\xFF", 7},
        {"inside the second group of eight", "abcdefghijk\xC3(", 11},
        {"valid after eight ASCII bytes", "abcdefgh\xC3\xA9", kValid},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(InvalidUtf8Offset(row.Text), row.Offset);
    }
}

// A byte above 0x7F at every place of the first groups of eight, and none.
TEST(Utf8ValidationTest, TellsATextOfASCIIAlone) {
    // Lengths 0 to 20 give two full groups of eight and a tail of four, so every position in each
    // of them gets a high byte.
    for (std::size_t length = 0; length <= 20; ++length) {
        const std::string ascii(length, 'a');
        EXPECT_TRUE(IsAscii(ascii)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            // A lone continuation byte, a byte that is never UTF-8 and a valid lead byte: each
            // must make IsAscii false, whether or not it could begin a character.
            for (const char high : {'\x80', '\xFF', '\xC3'}) {
                std::string text = ascii;
                text[at] = high;
                EXPECT_FALSE(IsAscii(text)) << "byte " << at << " of " << length;
            }
        }
    }
}

}  // namespace
}  // namespace kalvora::batch
