// CoreServices: the platform services the core managers reach through their World.
#pragma once

#include "core/SaverKeys.h"
#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"
#include "platform/clock/clock.h"
#include "platform/locale/language.h"
#include "platform/prefs/prefs.h"

#include <filesystem>
#include <memory>

namespace eng {
class World;
class Component;
}  // namespace eng
namespace fm::platform {
class Md5;
}

namespace fm {

/// One per World: the preference store, the clock, the language, the saver keys, and the
/// registry of the run (which lives here rather than in a class-wide variable).
class CoreServices final : public eng::Subsystem {
public:
    struct Config {
        std::unique_ptr<platform::Prefs> prefs;  // default: in memory
        std::unique_ptr<platform::Clock> clock;  // default: the system clock
        platform::SystemLanguage language = platform::SystemLanguage::English;
        SaverKeys keys;
        std::filesystem::path saveDir;  // empty when nothing is written to disk
    };

    explicit CoreServices(Config config);
    ~CoreServices() override;

    platform::Prefs& prefs() { return *prefs_; }
    platform::Clock& clock() { return *clock_; }
    platform::Md5& md5() { return *md5_; }
    platform::SystemLanguage language() const { return language_; }
    const SaverKeys& saverKeys() const { return keys_; }
    const std::filesystem::path& saveDir() const { return saveDir_; }

    /// The registry of the run (a ManagersRefs component), empty until one is found.
    eng::Ref<eng::Component> registry;

    /// The services of `world`; when none were set up (tests, tools), installs a memory store,
    /// the system clock, English and the keys of the world's settings.json.
    static CoreServices& of(eng::World& world);

private:
    std::unique_ptr<platform::Prefs> prefs_;
    std::unique_ptr<platform::Clock> clock_;
    std::unique_ptr<platform::Md5> md5_;
    platform::SystemLanguage language_;
    SaverKeys keys_;
    std::filesystem::path saveDir_;
};

}  // namespace fm
