// CoreWorld: a test world with the core types, a memory store and a hand-set clock installed.
#pragma once

#include "core/CoreServices.h"
#include "core/CoreTypes.h"
#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "core/SaverManager.h"
#include "engine/scene/reflection.h"
#include "platform/clock/clock.h"
#include "platform/prefs/memory_prefs.h"
#include "test_world.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fm::test {

/// An observer component that records what it was told.
class RecordingObserver : public eng::Component, public IObserver {
public:
    std::vector<std::optional<std::string>> calls;
    void UpdateFromChange(const std::optional<std::string>& arg) override { calls.push_back(arg); }
    static void describe(eng::TypeInfo<RecordingObserver>&) {}
};

class CoreWorld {
public:
    explicit CoreWorld(platform::SystemLanguage language = platform::SystemLanguage::English,
                       const std::function<void(eng::TypeRegistry&)>& extra = {},
                       std::unique_ptr<platform::Prefs> store = nullptr);

    eng::test::TestWorld tw;
    platform::Prefs* prefs = nullptr;
    platform::ManualClock* clock = nullptr;

    /// Loads a scene of the managers template (with `overrides` for its root) plus `objects`
    /// (a JSON list body, may be empty) and runs one frame.
    void loadWithManagers(const std::string& overrides = "{}", const std::string& objects = "");
    eng::World& world() { return tw.world(); }
    ManagersRefs& refs();
    GameManager& game() { return *refs().gameManager; }
    SaverManager& saver() { return *refs().saverManager; }
    /// An observer on a fresh object.
    RecordingObserver& newObserver(const std::string& name);
};

}  // namespace fm::test
