#include "core/SaveGroupPrefs.h"

#include <algorithm>
#include <cassert>

namespace fm {

using platform::PrefEntry;
using platform::PrefValue;

SaveGroupPrefs::~SaveGroupPrefs() {
    // A hold left open at shutdown still keeps what the game saved.
    commit();
}

void SaveGroupPrefs::release() {
    assert(holds_ > 0 && "SaveGroupPrefs::release without a hold");
    if (holds_ > 0 && --holds_ == 0) commit();
}

void SaveGroupPrefs::commit() {
    if (held_.empty()) return;
    inner_.set(held_);
    held_.clear();
}

std::optional<PrefValue> SaveGroupPrefs::get(std::string_view key) {
    // The latest held write of the key wins over the store.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it)
        if (it->key == key) return it->value;
    return inner_.get(key);
}

void SaveGroupPrefs::set(std::span<const PrefEntry> entries) {
    if (holds_ == 0) {
        inner_.set(entries);
        return;
    }
    held_.insert(held_.end(), entries.begin(), entries.end());
}

void SaveGroupPrefs::remove(std::string_view key) {
    std::erase_if(held_, [key](const PrefEntry& e) { return e.key == key; });
    inner_.remove(key);
}

void SaveGroupPrefs::removeAll() {
    held_.clear();
    inner_.removeAll();
}

std::vector<PrefEntry> SaveGroupPrefs::entries() {
    // A listing shows the store as it will be: what is held is written first.
    commit();
    return inner_.entries();
}

}  // namespace fm
