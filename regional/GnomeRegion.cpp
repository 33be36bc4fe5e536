// GNOME's Formats setting through GIO's GSettings. GIO (with GObject, libmount, libselinux, ...)
// is loaded the first time the setting is asked for, which happens only in a GNOME session:
// elsewhere the program neither maps nor relocates it.
#include "regional/GnomeRegion.h"

#include <dlfcn.h>

#include <type_traits>

namespace kalvora::regional {

namespace {

constexpr const char* kSchema = "org.gnome.system.locale";
constexpr const char* kKey = "region";

// The few GIO and GLib calls used here, resolved from the loaded library. GIO's types are opaque
// to this file; a gboolean is an int and G_VARIANT_TYPE_STRING is the type string "s".
struct Gio {
    using Source = void*;
    using Schema = void*;
    using Key = void*;
    using Settings = void*;

    Source (*SchemaSourceGetDefault)();
    Schema (*SchemaSourceLookup)(Source, const char* id, int recursive);
    int (*SchemaHasKey)(Schema, const char* name);
    Key (*SchemaGetKey)(Schema, const char* name);
    const void* (*KeyGetValueType)(Key);
    int (*VariantTypeEqual)(const void*, const void*);
    void (*KeyUnref)(Key);
    Settings (*SettingsNewFull)(Schema, void* backend, const char* path);
    void (*SchemaUnref)(Schema);
    char* (*SettingsGetString)(Settings, const char* key);
    void (*Free)(void*);
};

// The calls, or null when GIO cannot be loaded or lacks one of them.
const Gio* LoadGio() {
    void* library = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    static Gio gio;
    bool complete = true;
    const auto resolve = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        complete = complete && function != nullptr;
    };
    resolve(gio.SchemaSourceGetDefault, "g_settings_schema_source_get_default");
    resolve(gio.SchemaSourceLookup, "g_settings_schema_source_lookup");
    resolve(gio.SchemaHasKey, "g_settings_schema_has_key");
    resolve(gio.SchemaGetKey, "g_settings_schema_get_key");
    resolve(gio.KeyGetValueType, "g_settings_schema_key_get_value_type");
    resolve(gio.VariantTypeEqual, "g_variant_type_equal");
    resolve(gio.KeyUnref, "g_settings_schema_key_unref");
    resolve(gio.SettingsNewFull, "g_settings_new_full");
    resolve(gio.SchemaUnref, "g_settings_schema_unref");
    resolve(gio.SettingsGetString, "g_settings_get_string");
    resolve(gio.Free, "g_free");
    return complete ? &gio : nullptr;
}

// The settings object of the schema, or null when the schema is not installed or holds no string
// "region" (GSettings would end the program on an unknown schema or key).
Gio::Settings OpenLocaleSettings(const Gio& gio) {
    Gio::Source source = gio.SchemaSourceGetDefault();
    if (source == nullptr) {
        return nullptr;
    }
    Gio::Schema schema = gio.SchemaSourceLookup(source, kSchema, 1);
    if (schema == nullptr) {
        return nullptr;
    }
    bool isString = false;
    if (gio.SchemaHasKey(schema, kKey) != 0) {
        Gio::Key key = gio.SchemaGetKey(schema, kKey);
        static constexpr char kStringType[] = "s";
        isString = gio.VariantTypeEqual(gio.KeyGetValueType(key), kStringType) != 0;
        gio.KeyUnref(key);
    }
    Gio::Settings settings = isString ? gio.SettingsNewFull(schema, nullptr, nullptr) : nullptr;
    gio.SchemaUnref(schema);
    return settings;
}

}  // namespace

std::string GnomeRegion() {
    // GIO and the settings object are loaded once and kept for the life of the program. A read
    // goes to the settings database itself, so it sees a change as soon as the settings service
    // has announced it.
    static const Gio* const gio = LoadGio();
    static Gio::Settings const settings = gio != nullptr ? OpenLocaleSettings(*gio) : nullptr;
    if (settings == nullptr) {
        return {};
    }
    char* value = gio->SettingsGetString(settings, kKey);
    std::string region = value != nullptr ? value : "";
    gio->Free(value);
    return region;
}

}  // namespace kalvora::regional
