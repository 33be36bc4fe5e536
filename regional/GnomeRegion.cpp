// GIO's headers name struct members "signals", which Qt defines as a keyword: no Qt header here.
#include "regional/GnomeRegion.h"

#include <gio/gio.h>

namespace kalvora::regional {

namespace {

constexpr const char* kSchema = "org.gnome.system.locale";
constexpr const char* kKey = "region";

// The settings object of the schema, or null when the schema is not installed or holds no string
// "region" (GSettings would end the program on an unknown schema or key).
GSettings* OpenLocaleSettings() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return nullptr;
    }
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (schema == nullptr) {
        return nullptr;
    }
    bool isString = false;
    if (g_settings_schema_has_key(schema, kKey)) {
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema, kKey);
        isString =
            g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_STRING);
        g_settings_schema_key_unref(key);
    }
    GSettings* settings = isString ? g_settings_new_full(schema, nullptr, nullptr) : nullptr;
    g_settings_schema_unref(schema);
    return settings;
}

}  // namespace

std::string GnomeRegion() {
    // Opened once and kept for the life of the program. A read goes to the settings database
    // itself, so it sees a change as soon as the settings service has announced it.
    static GSettings* const settings = OpenLocaleSettings();
    if (settings == nullptr) {
        return {};
    }
    gchar* value = g_settings_get_string(settings, kKey);
    std::string region = value != nullptr ? value : "";
    g_free(value);
    return region;
}

}  // namespace kalvora::regional
