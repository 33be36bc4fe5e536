#include "tests/support/EnvironmentGuard.h"

#include <cstdlib>

namespace kalvora::testing {

namespace {

void Put(const std::string& name, const std::optional<std::string>& value) {
#if defined(_WIN32)
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
#endif
}

}  // namespace

EnvironmentGuard::~EnvironmentGuard() {
    // Newest first, so that a variable set twice ends with the value from before the first.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        Put(it->first, it->second);
    }
}

void EnvironmentGuard::Set(const char* name, const char* value) {
    const char* before = std::getenv(name);
    saved_.emplace_back(name,
                        before != nullptr ? std::optional<std::string>(before) : std::nullopt);
    Put(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
}

}  // namespace kalvora::testing
