/*
 * Builds the typed reads and single writes on the virtual get() and set(), so that a store only
 * implements those two. Each setter wraps its value in a batch of one.
 */
#include "platform/prefs/prefs.h"

namespace fm::platform {

PrefKind kindOf(const PrefValue& value) {
    // Relies on the alternatives of PrefValue standing in the order of the PrefKind numbers: a
    // float has index 1, which is PrefKind::Float. Reordering either would change the kinds
    // written to disk.
    return static_cast<PrefKind>(value.index());
}

const char* kindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    return "?";
}

int Prefs::getInt(std::string_view key, int fallback) {
    auto v = get(key);
    // No conversion takes place: a stored 3.0f read as an int gives the fallback.
    const int* i = v ? std::get_if<int>(&*v) : nullptr;
    return i ? *i : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) {
    auto v = get(key);
    const float* f = v ? std::get_if<float>(&*v) : nullptr;
    return f ? *f : fallback;
}

std::string Prefs::getString(std::string_view key, const std::string& fallback) {
    auto v = get(key);
    std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? std::move(*s) : fallback;
}

void Prefs::setInt(std::string key, int value) {
    PrefEntry e{std::move(key), value};
    set({&e, 1});
}

void Prefs::setFloat(std::string key, float value) {
    PrefEntry e{std::move(key), value};
    set({&e, 1});
}

void Prefs::setString(std::string key, std::string value) {
    PrefEntry e{std::move(key), std::move(value)};
    set({&e, 1});
}

}  // namespace fm::platform
