/*
 * Builds the world that the core tests run in. The constructor registers the component types
 * first, then installs the core services around a store and a hand-set clock. loadWithManagers()
 * then loads a main scene with the managers template and steps one frame, and refs(), with the
 * accessors built on it, needs that to have happened.
 */
#include "core_world.h"

#include "engine/scene/world.h"
#include "engine/uikit/text.h"

#include <gtest/gtest.h>

namespace fm::test {

CoreWorld::CoreWorld(platform::SystemLanguage language,
                     const std::function<void(eng::TypeRegistry&)>& extra,
                     std::unique_ptr<platform::Prefs> store)
    : tw([&](eng::TypeRegistry& t) {
          t.add<eng::Text>("Text");
          registerCoreTypes(t);
          t.add<RecordingObserver>("RecordingObserver");
          if (extra) extra(t);
      }) {
    CoreServices::Config c;
    c.prefs = store ? std::move(store) : std::make_unique<platform::MemoryPrefs>();
    // Taken before the config is moved into the subsystem, which owns the store from then on; the
    // same goes for clock below.
    prefs = c.prefs.get();
    auto manual =
        std::make_unique<platform::ManualClock>(*platform::makeLocalTime(2026, 12, 23, 10));
    clock = manual.get();
    c.clock = std::move(manual);
    c.language = language;
    c.keys = loadSaverKeys(world().dataDir() / "settings.json");
    world().addSubsystem(std::make_unique<CoreServices>(std::move(c)));
}

void CoreWorld::loadWithManagers(const std::string& overrides, const std::string& objects) {
    // The empty path "" applies the overrides to the template's root.
    std::string scene = R"({"objects": [{"template": "Managers", "overrides": {"": )" + overrides +
                        "}}" + (objects.empty() ? "" : ", " + objects) + "]}";
    tw.loadScene("MainScene", scene);
    tw.step();
}

ManagersRefs& CoreWorld::refs() {
    ManagersRefs* r = ManagersRefs::instance(world());
    EXPECT_NE(r, nullptr);
    return *r;
}

RecordingObserver& CoreWorld::newObserver(const std::string& name) {
    return world().createObject(name).addComponent<RecordingObserver>();
}

}  // namespace fm::test
