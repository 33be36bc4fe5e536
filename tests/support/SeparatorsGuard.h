#pragma once

#include "worksheet/NumberSeparators.h"

namespace kalvora::testing {

// Keeps the process-wide number separators for one test: when it goes, they are as they were
// when it was made, whatever the test set in between.
class SeparatorsGuard {
  public:
    SeparatorsGuard() : saved_(CurrentNumberSeparators()) {}
    SeparatorsGuard(const SeparatorsGuard&) = delete;
    SeparatorsGuard& operator=(const SeparatorsGuard&) = delete;
    ~SeparatorsGuard() { SetNumberSeparators(saved_); }

  private:
    NumberSeparators saved_;
};

}  // namespace kalvora::testing
