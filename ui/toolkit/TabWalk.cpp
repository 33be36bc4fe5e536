#include "ui/toolkit/TabWalk.h"

#include <algorithm>

#include "ui/toolkit/Control.h"

namespace kalvora::toolkit {

namespace {

void AppendWalkList(TWinControl& container, std::vector<TWinControl*>& list) {
    std::vector<TWinControl*> windowed;
    for (TControl* child : container.Children()) {
        if (child->IsWindowed()) {
            windowed.push_back(static_cast<TWinControl*>(child));
        }
    }
    std::stable_sort(windowed.begin(), windowed.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* child : windowed) {
        list.push_back(child);
        AppendWalkList(*child, list);
    }
}

}  // namespace

std::vector<TWinControl*> WalkList(TWinControl& container) {
    std::vector<TWinControl*> list;
    AppendWalkList(container, list);
    return list;
}

TWinControl* FindNextControl(TWinControl& container, TWinControl* current, WalkDirection direction,
                             WalkMode mode) {
    const std::vector<TWinControl*> list = WalkList(container);
    if (list.empty()) {
        return nullptr;
    }
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    const bool forward = direction == WalkDirection::Forward;

    // 1. The start position: the current control, or the end from which the first step wraps
    //    onto the first (forward) or last (backward) entry.
    auto found = std::find(list.begin(), list.end(), current);
    const std::ptrdiff_t start =
        found != list.end() ? found - list.begin() : (forward ? count - 1 : 0);

    // 2. Step, wrapping, until an entry accepts or the walk is back at its start (tested last).
    std::ptrdiff_t position = start;
    do {
        position = (position + (forward ? 1 : count - 1)) % count;
        TWinControl* candidate = list[static_cast<std::size_t>(position)];
        const bool eligible =
            mode == WalkMode::TabStops ? candidate->TabStop() : candidate->Parent() == &container;
        if (eligible && candidate->CanFocus()) {
            return candidate;
        }
    } while (position != start);
    return nullptr;
}

}  // namespace kalvora::toolkit
