#include "worksheet/FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "worksheet/Extended.h"

namespace kalvora {

namespace {

constexpr int kPlainSignificantDigits = 15;
constexpr int kPlainDecimals = 9999;  // no limit
constexpr int kGroupedSignificantDigits = 18;
constexpr int kGroupedDecimals = 2;

// The layouts read digits past the end of DigitString as zeros.
char DigitAt(const std::string& digits, int index) {
    return index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
}

void AppendDigits(std::string& out, const std::string& digits, int from, int count) {
    for (int i = from; i < from + count; ++i) {
        out.push_back(DigitAt(digits, i));
    }
}

// Whether the value can go through the digit generation; the others have fixed texts.
const char* NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    return nullptr;
}

// The digits of a whole number of at most `significantDigits` digits, exactly as the generation
// gives them: no rounding can touch them, so they are the number's own. Taken without extended
// arithmetic: the worksheet writes the yearly figures and the nisab from whole numbers, and a
// payroll does so on every row. Nothing for a longer number.
std::optional<DecimalDigits> WholeNumberDigits(int64_t value, int significantDigits) {
    uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (magnitude == 0) {
        return DecimalDigits{};
    }
    // Written from the right, two digits at a time.
    char buffer[20];
    char* const end = buffer + sizeof buffer;
    char* first = end;
    for (; magnitude >= 100; magnitude /= 100) {
        const auto pair = static_cast<unsigned>(magnitude % 100);
        *--first = static_cast<char>('0' + pair % 10);
        *--first = static_cast<char>('0' + pair / 10);
    }
    *--first = static_cast<char>('0' + magnitude % 10);
    if (magnitude >= 10) {
        *--first = static_cast<char>('0' + magnitude / 10);
    }
    const int count = static_cast<int>(end - first);
    // The string never ends in 0.
    char* last = end;
    while (last[-1] == '0') {
        --last;
    }
    if (count > significantDigits) {
        return std::nullopt;
    }
    return DecimalDigits{
        .IsNegative = value < 0, .DecimalExponent = count, .DigitString = std::string(first, last)};
}

std::string PlainText(const Extended& value, const NumberSeparators& separators) {
    return PlainTextOf(GenerateDecimalDigits(value, kPlainSignificantDigits, kPlainDecimals),
                       kPlainSignificantDigits, separators);
}

std::string GroupedText(const Extended& value, const NumberSeparators& separators) {
    return GroupedTextOf(GenerateDecimalDigits(value, kGroupedSignificantDigits, kGroupedDecimals),
                         separators);
}

}  // namespace

std::string PlainTextOf(const DecimalDigits& digits, int significantDigits,
                        const NumberSeparators& separators) {
    // Step 1: zero.
    if (digits.DigitString.empty()) {
        return "0";
    }
    std::string out;
    out.reserve(32);
    // Step 2: the sign.
    if (digits.IsNegative) {
        out.push_back('-');
    }
    const int exponent = digits.DecimalExponent;
    const int digitCount = static_cast<int>(digits.DigitString.size());

    // Step 3: positional form.
    if (exponent >= -3 && exponent <= significantDigits) {
        if (exponent > 0) {
            AppendDigits(out, digits.DigitString, 0, exponent);
            if (digitCount > exponent) {
                out += separators.DecimalChar;
                AppendDigits(out, digits.DigitString, exponent, digitCount - exponent);
            }
        } else {
            out.push_back('0');
            out += separators.DecimalChar;
            out.append(static_cast<size_t>(-exponent), '0');
            out += digits.DigitString;
        }
        return out;
    }

    // Step 4: exponent form, d[.ddd]E[-]n.
    out.push_back(digits.DigitString[0]);
    if (digitCount > 1) {
        out += separators.DecimalChar;
        out.append(digits.DigitString, 1);
    }
    out.push_back('E');
    const int power = exponent - 1;
    if (power < 0) {
        out.push_back('-');
    }
    out += std::to_string(std::abs(power));
    return out;
}

std::string GroupedTextOf(const DecimalDigits& digits, const NumberSeparators& separators) {
    const int exponent = digits.DecimalExponent;
    // Step 1: too many integer digits to group.
    if (exponent > kGroupedSignificantDigits) {
        return PlainTextOf(digits, kGroupedSignificantDigits, separators);
    }
    const std::string_view grouping = separators.GroupingChar;
    const std::string_view decimal = separators.DecimalChar;
    const int leadingZeros = exponent < 0 ? std::min(-exponent, kGroupedDecimals) : 0;

    // The text is sized once and starts as all '0', which is what every digit position past the
    // end of DigitString (and every leading zero of the decimals) shows.
    const int integerDigits = std::max(exponent, 1);
    const size_t separatorCount = exponent > 0 ? static_cast<size_t>((exponent - 1) / 3) : 0;
    std::string out(
        static_cast<size_t>((digits.IsNegative ? 1 : 0) + integerDigits + kGroupedDecimals) +
            separatorCount * grouping.size() + decimal.size(),
        '0');
    char* p = out.data();
    const auto copyDigits = [&](int from, int count) {
        for (int i = 0; i < count; ++i) {
            const size_t index = static_cast<size_t>(from + i);
            if (index < digits.DigitString.size()) {
                p[i] = digits.DigitString[index];
            }
        }
        p += count;
    };
    const auto copyText = [&](std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    };

    // Step 2: the sign.
    if (digits.IsNegative) {
        *p++ = '-';
    }
    // Step 3: the integer part, "0" below one, else grouped in threes from the right.
    if (exponent <= 0) {
        ++p;
    } else {
        int groupLength = (exponent - 1) % 3 + 1;  // the leftmost group is 1 to 3 digits
        for (int index = 0; index < exponent; index += groupLength, groupLength = 3) {
            if (index > 0) {
                copyText(grouping);
            }
            copyDigits(index, groupLength);
        }
    }
    // Step 4: the decimal character.
    copyText(decimal);
    // Step 5: exactly two decimals; leading zeros first when the value is below 0.1.
    p += leadingZeros;
    copyDigits(std::max(exponent, 0), kGroupedDecimals - leadingZeros);
    return out;
}

std::string FloatToPlainText(double value, const NumberSeparators& separators) {
    if (const char* text = NonFiniteText(value)) {
        return text;
    }
    return PlainText(ExtendedFromDouble(value), separators);
}

std::string FloatToPlainText(int64_t value, const NumberSeparators& separators) {
    if (const std::optional<DecimalDigits> digits =
            WholeNumberDigits(value, kPlainSignificantDigits)) {
        return PlainTextOf(*digits, kPlainSignificantDigits, separators);
    }
    return PlainText(ExtendedFromInt64(value), separators);
}

std::string FloatToGroupedText(double value, const NumberSeparators& separators) {
    if (const char* text = NonFiniteText(value)) {
        return text;
    }
    return GroupedText(ExtendedFromDouble(value), separators);
}

std::string FloatToGroupedText(int64_t value, const NumberSeparators& separators) {
    if (const std::optional<DecimalDigits> digits =
            WholeNumberDigits(value, kGroupedSignificantDigits)) {
        return GroupedTextOf(*digits, separators);
    }
    return GroupedText(ExtendedFromInt64(value), separators);
}

std::string FloatToPlainText(double value) {
    return FloatToPlainText(value, CurrentNumberSeparators());
}

std::string FloatToPlainText(int64_t value) {
    return FloatToPlainText(value, CurrentNumberSeparators());
}

std::string FloatToGroupedText(double value) {
    return FloatToGroupedText(value, CurrentNumberSeparators());
}

std::string FloatToGroupedText(int64_t value) {
    return FloatToGroupedText(value, CurrentNumberSeparators());
}

}  // namespace kalvora
