/*
 * Validates a window's layout table before controls are built, throwing ELayoutError that names
 * the form at the first bad row.
 */
#include "ui/toolkit/kernel/Layout.h"

#include <string>
#include <unordered_set>

#include "ui/toolkit/kernel/Errors.h"

namespace kalvora::toolkit {

void CheckLayout(std::string_view formName, std::span<const ControlRow> rows) {
    const auto fail = [formName](const std::string& problem) {
        throw ELayoutError("Layout of " + std::string(formName) + ": " + problem);
    };
    // A parent counts only once its own row has been seen, so parents must come first.
    std::unordered_set<std::string_view> listed;
    for (const ControlRow& row : rows) {
        const std::string name(row.Name);
        if (row.Name.empty()) {
            fail("a row has no name");
        }
        if (row.Kind == nullptr) {
            fail("'" + name + "' has no kind");
        }
        // The form's name is reserved, so a row named after the form fails as a duplicate.
        if (row.Name == formName || !listed.insert(row.Name).second) {
            fail("the name '" + name + "' is used twice");
        }
        if (!row.Parent.empty() && !listed.contains(row.Parent)) {
            fail("'" + name + "' names the parent '" + std::string(row.Parent) +
                 "', which is not listed before it");
        }
    }
}

}  // namespace kalvora::toolkit
