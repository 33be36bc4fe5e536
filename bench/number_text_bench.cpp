// The number texts against the standard library doing the same job:
//   TextToInteger       vs std::from_chars             (goal: within 1.5x)
//   FloatToGroupedText  vs snprintf "%'.2f", en_US     (goal: at least 2x faster)
// Inputs are built once with fixed seeds, and both sides' results are compared before timing.

#include <benchmark/benchmark.h>

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "worksheet/FloatText.h"
#include "worksheet/IntegerText.h"
#include "worksheet/NumberSeparators.h"

namespace {

constexpr size_t kBatch = 1024;

// Amount texts as typed into the worksheet: 1 to 10 digits, a few negative.
const std::vector<std::string>& IntegerTexts() {
    static const std::vector<std::string> texts = [] {
        std::mt19937 random(42);
        std::uniform_int_distribution<int> digits(1, 9);
        std::vector<std::string> result;
        for (size_t i = 0; i < kBatch; ++i) {
            const int64_t limit = static_cast<int64_t>(std::pow(10, digits(random)));
            int64_t value = std::uniform_int_distribution<int64_t>(0, limit - 1)(random);
            if (i % 8 == 0) {
                value = -value;
            }
            result.push_back(std::to_string(value));
        }
        return result;
    }();
    return texts;
}

int32_t FromChars(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        std::abort();
    }
    return value;
}

// Figures the worksheet writes: whole yearly amounts and zakat with decimals, no exact half
// cents (where printf's ties-to-even and the grouped text's half-up cut would differ).
const std::vector<double>& Amounts() {
    static const std::vector<double> amounts = [] {
        std::mt19937_64 random(7);
        std::uniform_int_distribution<int64_t> cents(-100'000'000'000, 100'000'000'000);
        std::vector<double> result;
        for (size_t i = 0; i < kBatch; ++i) {
            const int64_t value = cents(random);
            result.push_back(i % 2 == 0 ? static_cast<double>(value / 100 * 12)
                                        : static_cast<double>(value) / 100.0);
        }
        return result;
    }();
    return amounts;
}

// snprintf with grouping needs a locale that groups; the thread uses it, the process does not.
locale_t GroupingLocale() {
    static const locale_t locale = [] {
        const locale_t l = newlocale(LC_ALL_MASK, "en_US.UTF-8", locale_t{});
        if (l == locale_t{}) {
            std::fprintf(stderr,
                         "en_US.UTF-8 is missing: localedef -i en_US -f UTF-8 en_US.UTF-8\n");
            std::abort();
        }
        return l;
    }();
    return locale;
}

// The ' flag (grouping) is POSIX, not ISO C++; a format outside a literal keeps -Wformat quiet.
const char* GroupedFormat() {
    static const std::string format = "%'.2f";
    return format.c_str();
}

std::string Snprintf(double value) {
    char text[64];
    std::snprintf(text, sizeof text, GroupedFormat(), value);
    return text;
}

void CrossCheck() {
    for (const std::string& text : IntegerTexts()) {
        if (kalvora::TextToInteger(text) != FromChars(text)) {
            std::fprintf(stderr, "integer readings differ for %s\n", text.c_str());
            std::abort();
        }
    }
    const locale_t previous = uselocale(GroupingLocale());
    kalvora::SetNumberSeparators({",", "."});
    for (double amount : Amounts()) {
        if (kalvora::FloatToGroupedText(amount) != Snprintf(amount)) {
            std::fprintf(stderr, "grouped texts differ for %.17g: %s vs %s\n", amount,
                         kalvora::FloatToGroupedText(amount).c_str(), Snprintf(amount).c_str());
            std::abort();
        }
    }
    uselocale(previous);
}

void BM_TextToInteger(benchmark::State& state) {
    const auto& texts = IntegerTexts();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string& text : texts) {
            sum += kalvora::TextToInteger(text);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_TextToInteger);

void BM_FromChars(benchmark::State& state) {
    const auto& texts = IntegerTexts();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string& text : texts) {
            sum += FromChars(text);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_FromChars);

void BM_FloatToGroupedText(benchmark::State& state) {
    kalvora::SetNumberSeparators({",", "."});
    const auto& amounts = Amounts();
    for (auto _ : state) {
        for (double amount : amounts) {
            std::string text = kalvora::FloatToGroupedText(amount);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * amounts.size()));
}
BENCHMARK(BM_FloatToGroupedText);

void BM_SnprintfGrouped(benchmark::State& state) {
    const locale_t previous = uselocale(GroupingLocale());
    const auto& amounts = Amounts();
    for (auto _ : state) {
        for (double amount : amounts) {
            std::string text = Snprintf(amount);
            benchmark::DoNotOptimize(text);
        }
    }
    uselocale(previous);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * amounts.size()));
}
BENCHMARK(BM_SnprintfGrouped);

}  // namespace

int main(int argc, char** argv) {
    CrossCheck();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
