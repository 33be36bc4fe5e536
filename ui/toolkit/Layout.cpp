/*
 * Checks a window's layout table before it is built, throwing ELayoutError, prefixed with the
 * form's name, for the first bad row found.
 */
#include "ui/toolkit/Layout.h"

#include <string>
#include <unordered_set>

#include "ui/toolkit/Errors.h"

namespace kalvora::toolkit {

void CheckLayout(std::string_view formName, std::span<const ControlRow> rows) {
    const auto fail = [formName](const std::string& problem) {
        throw ELayoutError("Layout of " + std::string(formName) + ": " + problem);
    };
    std::unordered_set<std::string_view> listed;
    for (const ControlRow& row : rows) {
        const std::string name(row.name);
        if (row.name.empty()) {
            fail("a row has no name");
        }
        if (row.kind == nullptr) {
            fail("'" + name + "' has no kind");
        }
        // The form's name counts as taken; insert reports false for a name already seen.
        if (row.name == formName || !listed.insert(row.name).second) {
            fail("the name '" + name + "' is used twice");
        }
        // Only earlier rows are in the set, so a parent listed later fails too.
        if (!row.parent.empty() && !listed.contains(row.parent)) {
            fail("'" + name + "' names the parent '" + std::string(row.parent) +
                 "', which is not listed before it");
        }
    }
}

}  // namespace kalvora::toolkit
