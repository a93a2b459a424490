/*
 * Builds the per-World bundle of platform services and hands it out on request, creating it with
 * defaults at the first request if no setup step has added one.
 */
#include "core/CoreServices.h"

#include "engine/scene/world.h"
#include "platform/clock/clock.h"
#include "platform/crypto/md5.h"
#include "platform/prefs/memory_prefs.h"

namespace fm {

CoreServices::CoreServices(Config config)
    : prefs_(std::move(config.prefs)),
      clock_(std::move(config.clock)),
      md5_(std::make_unique<platform::Md5>()),
      language_(config.language),
      keys_(std::move(config.keys)),
      saveDir_(std::move(config.saveDir)) {
    // The accessors dereference these pointers unchecked, so both must be set once construction
    // ends.
    if (!prefs_) prefs_ = std::make_unique<platform::MemoryPrefs>();
    if (!clock_) clock_ = std::make_unique<platform::SystemClock>();
}

CoreServices::~CoreServices() = default;

CoreServices& CoreServices::of(eng::World& world) {
    if (auto* s = world.subsystem<CoreServices>()) return *s;
    Config c;
    c.keys = loadSaverKeys(world.dataDir() / "settings.json");
    auto owned = std::make_unique<CoreServices>(std::move(c));
    // Taken before the move, because owned can no longer be used afterwards.
    CoreServices& s = *owned;
    world.addSubsystem(std::move(owned));
    return s;
}

}  // namespace fm
