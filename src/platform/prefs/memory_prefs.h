// MemoryPrefs: a preference store held in memory, for tests and as the fallback of last resort.
#pragma once

#include "platform/prefs/prefs.h"

#include <map>

namespace fm::platform {

class MemoryPrefs final : public Prefs {
public:
    std::optional<PrefValue> get(std::string_view key) override;
    void set(std::span<const PrefEntry> entries) override;
    void remove(std::string_view key) override;
    void removeAll() override { values_.clear(); }
    std::vector<PrefEntry> entries() override;

private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace fm::platform
