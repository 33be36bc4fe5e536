/*
 * Tests how the process-wide pair of grouping and decimal separators is reloaded. Without a
 * reader, a reload falls back to comma and period; with a reader, one reload asks it once and
 * later formatting uses its pair.
 */
#include "worksheet/NumberSeparators.h"

#include <gtest/gtest.h>

#include "tests/support/Printers.h"
#include "worksheet/FloatText.h"

namespace kalvora {
namespace {

// The process-wide pair and its reader, put back as they were after each test.
class NumberSeparatorsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        SetSeparatorsReader(savedReader_);
        SetNumberSeparators(saved_);
    }

  private:
    // Members are built in declaration order, so the pair is saved before the reader is taken out,
    // and each test starts with no reader.
    NumberSeparators saved_ = CurrentNumberSeparators();
    SeparatorsReader savedReader_ = SetSeparatorsReader(nullptr);
};

TEST_F(NumberSeparatorsTest, WithoutAReaderTheDefaults) {
    SetNumberSeparators({"~", "?"});
    ReloadNumberSeparators();
    EXPECT_EQ(CurrentNumberSeparators(), (NumberSeparators{",", "."}));
}

TEST_F(NumberSeparatorsTest, AReloadAsksTheReaderAndTheNextTextUsesItsPair) {
    int reads = 0;
    SetSeparatorsReader([&reads] {
        ++reads;
        return NumberSeparators{"~", "?"};
    });
    SetNumberSeparators({",", "."});
    const std::string before = FloatToGroupedText(1234567.5);
    ReloadNumberSeparators();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(before, "1,234,567.50");
    EXPECT_EQ(FloatToGroupedText(1234567.5), "1~234~567?50");
}

}  // namespace
}  // namespace kalvora
