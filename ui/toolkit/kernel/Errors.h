#pragma once

#include <stdexcept>

namespace kalvora::toolkit {

// An operation the window cannot carry out, such as focusing a hidden or disabled control.
class EInvalidOperation : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A layout table that cannot be built: a name used twice, or a parent that is unknown or
// listed after its child.
class ELayoutError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace kalvora::toolkit
