#pragma once

#include <span>
#include <vector>

namespace kalvora::toolkit {

class TWinControl;

enum class WalkDirection { Forward, Backward };

enum class WalkMode {
    TabStops,  // Tab: accept controls whose TabStop is set, anywhere in the container
    Siblings,  // arrow keys: accept the container's direct children, tab stops or not
};

// The windowed controls of container, depth first, each child followed at once by its own
// walk list; siblings in ascending TabOrder (ties keep placement order).
std::vector<TWinControl*> WalkList(TWinControl& container);

// Chooses the control a walk from current lands on, or null when none accepts. The walk wraps
// around and tests current itself last. A current control outside the list starts a forward
// walk before the first entry and a backward walk after the last.
TWinControl* FindNextControl(TWinControl& container, TWinControl* current, WalkDirection direction,
                             WalkMode mode);
// The same over a walk list made earlier by WalkList(container).
TWinControl* FindNextControl(std::span<TWinControl* const> list, TWinControl& container,
                             TWinControl* current, WalkDirection direction, WalkMode mode);

}  // namespace kalvora::toolkit
