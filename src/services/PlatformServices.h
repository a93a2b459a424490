// PlatformServices: the World's games service, URL opener and reminders.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"
#include "platform/services/games/games_service.h"
#include "platform/services/notifications/notifier.h"
#include "platform/services/notifications/reminders.h"
#include "platform/services/url/url_opener.h"

#include <memory>

namespace eng {
class World;
struct AppOptions;
class Component;
}  // namespace eng

namespace fm {

/// One per World. The defaults of of() keep everything in memory and open no address, for tests
/// and tools; a run of the program installs the desktop's services with addPlatformServices.
class PlatformServices final : public eng::Subsystem {
public:
    struct Config {
        std::unique_ptr<platform::games::GamesService> games;
        std::unique_ptr<platform::UrlOpener> urls;
        std::unique_ptr<platform::Notifier> notifier;
        /// Built over `notifier` when left empty.
        std::unique_ptr<platform::Reminders> reminders;
    };

    explicit PlatformServices(Config config);

    platform::games::GamesService& games() { return *games_; }
    platform::UrlOpener& urls() { return *urls_; }
    platform::Reminders& reminders() { return *reminders_; }

    /// The live PlayService of the run, empty when there is none.
    eng::Ref<eng::Component> playService;

    /// The World's services; installs the in-memory defaults when none were set up.
    static PlatformServices& of(eng::World& world);

private:
    std::unique_ptr<platform::games::GamesService> games_;
    std::unique_ptr<platform::UrlOpener> urls_;
    std::unique_ptr<platform::Notifier> notifier_;
    std::unique_ptr<platform::Reminders> reminders_;
};

/// The desktop's services for a run: the house ads (off with --no-ads, and in a headless run
/// unless --ads), the local games service and reminders in the save folder, the system's URL
/// opener and desktop notifications (a headless run opens nothing and logs its notifications).
void addPlatformServices(eng::World& world, const eng::AppOptions& options);

}  // namespace fm
