#include "ui/toolkit/kernel/TabWalk.h"

#include <algorithm>

#include "ui/toolkit/kernel/Control.h"

namespace kalvora::toolkit {

namespace {

// pending is a stack shared by all levels, so that a walk allocates once or twice, not once per
// container: each level sorts its children on top of it and pops them when done.
void AppendWalkList(TWinControl& container, std::vector<TWinControl*>& list,
                    std::vector<TWinControl*>& pending) {
    // 1. The windowed children in tab order, ties in placement order (an insertion sort: stable,
    //    and a container holds a handful of controls).
    const std::size_t first = pending.size();
    for (TControl* child : container.Children()) {
        if (child->IsWindowed()) {
            pending.push_back(static_cast<TWinControl*>(child));
        }
    }
    const auto byTabOrder = [](TWinControl* a, TWinControl* b) {
        return a->TabOrder() < b->TabOrder();
    };
    const auto begin = pending.begin() + static_cast<std::ptrdiff_t>(first);
    for (auto next = begin; next != pending.end(); ++next) {
        std::rotate(std::upper_bound(begin, next, *next, byTabOrder), next, next + 1);
    }
    // 2. Each child, followed at once by its own walk list. Indices, since the stack grows.
    const std::size_t end = pending.size();
    for (std::size_t i = first; i < end; ++i) {
        list.push_back(pending[i]);
        AppendWalkList(*pending[i], list, pending);
    }
    pending.resize(first);
}

}  // namespace

std::vector<TWinControl*> WalkList(TWinControl& container) {
    std::vector<TWinControl*> list;
    std::vector<TWinControl*> pending;
    // One allocation each for a window of ordinary size, not one per doubling.
    constexpr std::size_t kUsualWalkLength = 64;
    list.reserve(kUsualWalkLength);
    pending.reserve(kUsualWalkLength);
    AppendWalkList(container, list, pending);
    return list;
}

TWinControl* FindNextControl(TWinControl& container, TWinControl* current, WalkDirection direction,
                             WalkMode mode) {
    return FindNextControl(WalkList(container), container, current, direction, mode);
}

TWinControl* FindNextControl(std::span<TWinControl* const> list, TWinControl& container,
                             TWinControl* current, WalkDirection direction, WalkMode mode) {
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
