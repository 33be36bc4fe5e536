#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kalvora::testing {

// Sets and removes environment variables for one test. When it goes, every variable it touched
// is as it was before, whatever happened in between.
class EnvironmentGuard {
  public:
    EnvironmentGuard() = default;
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;
    ~EnvironmentGuard();

    // A null value removes the variable.
    void Set(const char* name, const char* value);
    void Unset(const char* name) { Set(name, nullptr); }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace kalvora::testing
