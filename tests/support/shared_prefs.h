// SharedPrefs: a store that hands every call to one the test keeps, so it outlives the World
// and several worlds in turn can play the runs of one installation.
#pragma once

#include "platform/prefs/prefs.h"

#include <memory>
#include <utility>

namespace fm::test {

class SharedPrefs final : public platform::Prefs {
public:
    explicit SharedPrefs(std::shared_ptr<platform::Prefs> inner) : inner_(std::move(inner)) {}
    std::optional<platform::PrefValue> get(std::string_view key) override {
        return inner_->get(key);
    }
    void set(std::span<const platform::PrefEntry> entries) override { inner_->set(entries); }
    void remove(std::string_view key) override { inner_->remove(key); }
    void removeAll() override { inner_->removeAll(); }
    std::vector<platform::PrefEntry> entries() override { return inner_->entries(); }

private:
    std::shared_ptr<platform::Prefs> inner_;
};

}  // namespace fm::test
