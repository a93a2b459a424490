/*
 * Implements the preference store on a sorted map, so nothing outlives the object.
 */
#include "platform/prefs/memory_prefs.h"

namespace fm::platform {

std::optional<PrefValue> MemoryPrefs::get(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefs::set(std::span<const PrefEntry> entries) {
    // When a key occurs twice in one batch, the later entry wins.
    for (const PrefEntry& e : entries)
        values_.insert_or_assign(e.key, e.value);
}

void MemoryPrefs::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::vector<PrefEntry> MemoryPrefs::entries() {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    // The map iterates in key order, which gives the listing the order that Prefs promises.
    for (const auto& [k, v] : values_)
        out.push_back({k, v});
    return out;
}

}  // namespace fm::platform
