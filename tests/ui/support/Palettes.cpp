/*
 * Builds palettes for window tests: a fixed dark one, a fixed high-contrast one, and one read from
 * a qt6ct scheme file. ApplicationPalette installs a palette for its lifetime and restores the
 * previous one. Both steps go through SetAndWaitForWindows, which waits until every widget without
 * its own palette shows the new Window color, and fails the test otherwise.
 */
#include "tests/ui/support/Palettes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QColor>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace kalvora::testing {

// Roles set without a group apply to all groups; only the three disabled text roles are then
// overridden to grey.
QPalette DarkFusionPalette() {
    const QColor window(0x35, 0x35, 0x35);
    const QColor text(Qt::white);
    const QColor highlight(0x2a, 0x82, 0xda);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5a));
    palette.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
    palette.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    palette.setColor(QPalette::Dark, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
    palette.setColor(QPalette::Link, highlight);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0x7f, 0x7f, 0x7f));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7f, 0x7f, 0x7f));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x7f, 0x7f, 0x7f));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x7f, 0x7f, 0x7f));
    return palette;
}

// Reads one comma-separated list per color group, indexed by color role.
std::optional<QPalette> Qt6ctPalette(const QString& schemeFile) {
    const QSettings scheme(schemeFile, QSettings::IniFormat);
    const std::pair<QPalette::ColorGroup, const char*> groups[] = {
        {QPalette::Active, "ColorScheme/active_colors"},
        {QPalette::Inactive, "ColorScheme/inactive_colors"},
        {QPalette::Disabled, "ColorScheme/disabled_colors"},
    };
    QPalette palette;
    for (const auto& [group, key] : groups) {
        const QStringList colors = scheme.value(QString::fromLatin1(key)).toStringList();
        // A group whose list does not reach the Window role makes the whole file yield nullopt,
        // even after earlier groups were read.
        if (colors.size() <= QPalette::Window) {
            return std::nullopt;
        }
        // Entries past NColorRoles are ignored; roles beyond a short list keep their default
        // colors.
        for (int role = 0; role < colors.size() && role < QPalette::NColorRoles; ++role) {
            // NoRole has no color of its own, so its entry is skipped.
            if (role != QPalette::NoRole) {
                // Trimmed so spaces around the list separators do not spoil the color name.
                palette.setColor(group, QPalette::ColorRole(role), QColor(colors[role].trimmed()));
            }
        }
    }
    return palette;
}

// Set without a group, so disabled text stays white too.
QPalette HighContrastPalette() {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor yellow(Qt::yellow);
    QPalette palette;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                      QPalette::ToolTipBase, QPalette::HighlightedText}) {
        // HighlightedText is black so selected text reads on the yellow highlight.
        palette.setColor(role, black);
    }
    // Text and frames white.
    for (auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
          QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow}) {
        palette.setColor(role, white);
    }
    for (auto role : {QPalette::Highlight, QPalette::Link, QPalette::LinkVisited,
                      QPalette::BrightText, QPalette::PlaceholderText}) {
        palette.setColor(role, yellow);
    }
    return palette;
}

namespace {

// Qt hands a new application palette on to the widgets through posted events.
void SetAndWaitForWindows(const QPalette& palette) {
    QApplication::setPalette(palette);
    const QColor window = palette.color(QPalette::Window);
    // qWaitFor keeps processing events, which delivers the posted palette changes, until the check
    // passes or it times out.
    const bool arrived = QTest::qWaitFor([&] {
        for (const QWidget* widget : QApplication::allWidgets()) {
            // Widgets with a palette of their own keep their colors and would never match, so they
            // are skipped.
            if (!widget->testAttribute(Qt::WA_SetPalette) &&
                widget->palette().color(QPalette::Window) != window) {
                return false;
            }
        }
        return true;
    });
    if (!arrived) {
        ADD_FAILURE() << "the new palette did not reach every widget";
    }
}

}  // namespace

// The current palette is taken before the new one is set, so the destructor can restore it.
ApplicationPalette::ApplicationPalette(const QPalette& palette)
    : previous_(QApplication::palette()) {
    SetAndWaitForWindows(palette);
}

ApplicationPalette::~ApplicationPalette() {
    // Restoring also waits, so the next test starts with every widget back on the old colors.
    SetAndWaitForWindows(previous_);
}

}  // namespace kalvora::testing
