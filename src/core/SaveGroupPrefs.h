// SaveGroupPrefs: the saved-value store seen through a hold that commits a group of saves at once.
#pragma once

#include "platform/prefs/prefs.h"

#include <vector>

namespace fm {

/// While held, writes wait and reads see them; the last release writes them all in one
/// transaction, so a run killed in the middle of a purchase keeps either all of it or none.
class SaveGroupPrefs : public platform::Prefs {
public:
    explicit SaveGroupPrefs(platform::Prefs& inner) : inner_(inner) {}
    ~SaveGroupPrefs() override;

    /// Holds may nest; only the outermost release writes.
    void hold() { ++holds_; }
    void release();

    std::optional<platform::PrefValue> get(std::string_view key) override;
    void set(std::span<const platform::PrefEntry> entries) override;
    void remove(std::string_view key) override;
    void removeAll() override;
    std::vector<platform::PrefEntry> entries() override;

private:
    void commit();

    platform::Prefs& inner_;
    int holds_ = 0;
    std::vector<platform::PrefEntry> held_;
};

}  // namespace fm
