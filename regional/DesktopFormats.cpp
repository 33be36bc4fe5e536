/*
 * Finds the locale the running Linux desktop names for numbers. CurrentDesktop reads
 * XDG_CURRENT_DESKTOP through DesktopFromList. DesktopNumericLocale then asks GnomeRegion on
 * GNOME, or on Plasma reads the file at PlasmaFormatsPath and parses it with PlasmaNumericLocale.
 * DconfChangeCovers lets a dconf watcher decide whether a change notice touches a key such as
 * kGnomeRegionPath. Each call reads the environment and the file again.
 */
#include "regional/DesktopFormats.h"

#include <cstdlib>

#include "regional/GnomeRegion.h"
#include "regional/SettingsFile.h"

namespace kalvora::regional {

namespace {

// Newlines are left to the caller, which splits on '\n'; dropping '\r' makes CRLF files read the
// same.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only A to Z are folded; every other byte compares as it is.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// An unset variable and one set to nothing give the same result.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

Desktop DesktopFromList(std::string_view currentDesktop) {
    while (!currentDesktop.empty()) {
        const size_t colon = currentDesktop.find(':');
        const std::string_view name = currentDesktop.substr(0, colon);
        if (EqualIgnoringCase(name, "GNOME")) {
            return Desktop::Gnome;
        }
        if (EqualIgnoringCase(name, "KDE")) {
            return Desktop::Plasma;
        }
        // Empty names between colons match nothing and are skipped: "::KDE" gives Plasma.
        currentDesktop = colon == std::string_view::npos ? "" : currentDesktop.substr(colon + 1);
    }
    return Desktop::Other;
}

Desktop CurrentDesktop() {
    return DesktopFromList(Environment("XDG_CURRENT_DESKTOP"));
}

std::string PlasmaNumericLocale(std::string_view configText) {
    // The file is KConfig's INI form: "[Group]" lines, "key=value" lines, "#" comments, blanks
    // around keys and values ignored. A group or key may carry flags such as "[$i]"; a key with
    // a language in brackets ("LANG[de]") is a translation and does not count. The last entry
    // of a key wins.
    std::string numeric;
    // LANG counts only when [Formats] holds no usable LC_NUMERIC.
    std::string language;
    bool inFormats = false;
    while (!configText.empty()) {
        const size_t end = configText.find('\n');
        const std::string_view line = Trimmed(configText.substr(0, end));
        configText = end == std::string_view::npos ? "" : configText.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // Any other header, "[Formats][$e]" included, ends the section; keys before the first
            // header are ignored.
            inFormats = line == "[Formats]" || line == "[Formats][$i]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inFormats || equals == std::string_view::npos) {
            continue;
        }
        std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // Only one trailing flag is stripped; "LANG[de]" keeps its bracket and matches neither
        // key.
        if (key.ends_with("[$i]") || key.ends_with("[$e]")) {
            key.remove_suffix(4);
        }
        if (key == "LC_NUMERIC") {
            // A later entry overwrites an earlier one, and "LC_NUMERIC=" clears it, so LANG is
            // used.
            numeric = value;
        } else if (key == "LANG") {
            language = value;
        }
    }
    return !numeric.empty() ? numeric : language;
}

std::string PlasmaFormatsPath() {
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored; with HOME unset too the path is
    // "/.config/plasma-localerc".
    if (configHome.starts_with('/')) {
        return configHome + "/plasma-localerc";
    }
    return Environment("HOME") + "/.config/plasma-localerc";
}

bool DconfChangeCovers(std::string_view prefix, const std::vector<std::string>& paths,
                       std::string_view keyPath) {
    // "/system/locale/" covers kGnomeRegionPath by prefix; "/system/loc" covers nothing, lacking
    // the closing "/".
    const auto covers = [&](const std::string& path) {
        return path == keyPath || (path.ends_with('/') && keyPath.starts_with(path));
    };
    if (paths.empty()) {
        // With no paths the prefix itself is what changed: "/system/" covers the region key.
        return covers(std::string(prefix));
    }
    for (const std::string& path : paths) {
        // Paths are relative to the prefix: "/system/locale/" with "region" gives
        // kGnomeRegionPath, and an empty path gives the prefix itself.
        if (covers(std::string(prefix) + path)) {
            return true;
        }
    }
    return false;
}

std::string DesktopNumericLocale() {
    switch (CurrentDesktop()) {
        case Desktop::Gnome:
            return GnomeRegion();
        case Desktop::Plasma:
            // When ReadSettingsFile gives nothing, the empty text yields an empty locale.
            return PlasmaNumericLocale(ReadSettingsFile(PlasmaFormatsPath()).value_or(""));
        case Desktop::Other:
            break;
    }
    return {};
}

}  // namespace kalvora::regional
