#pragma once

#include <string>
#include <string_view>

namespace kalvora::toolkit {

// The application's title: its taskbar text and the caption of the error report.
const std::string& ApplicationTitle();
void SetApplicationTitle(std::string_view title);

}  // namespace kalvora::toolkit
