/*
 * Holds the application title in one function-local static string, built on first use; empty until
 * set.
 */
#include "ui/toolkit/kernel/ApplicationTitle.h"

namespace kalvora::toolkit {

namespace {
std::string& Title() {
    static std::string title;
    return title;
}
}  // namespace

const std::string& ApplicationTitle() {
    return Title();
}

void SetApplicationTitle(std::string_view title) {
    Title() = title;
}

}  // namespace kalvora::toolkit
