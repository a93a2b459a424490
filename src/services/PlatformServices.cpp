/*
 * Holds the World's games, URL, notification and reminder services as one subsystem, and chooses
 * their implementations from the run's options. addPlatformServices has to come before the first
 * call of of(): that call installs the in-memory defaults, and a set already present is kept.
 */
#include "services/PlatformServices.h"

#include "base/log.h"
#include "core/CoreServices.h"
#include "engine/scene/world.h"
#include "engine/startup/options.h"
#include "platform/services/ads/house_ad_network.h"
#include "platform/services/games/local_games_service.h"
#include "platform/services/notifications/dbus_notifier.h"
#include "platform/services/url/sdl_url_opener.h"
#include "services/AdsService.h"

namespace fm {

namespace {
constexpr const char* kAppName = "Fletchmoor";
constexpr const char* kProfileName = "Player";

/// For runs that must not reach the desktop: says what it would have opened.
class LogUrlOpener final : public platform::UrlOpener {
protected:
    // Returns true so that the caller sees an opened address, as in a run with a desktop.
    bool openChecked(const std::string& url) override {
        eng::log::info("url: a headless run does not open {}", url);
        return true;
    }
};
}  // namespace

PlatformServices::PlatformServices(Config config)
    : games_(std::move(config.games)),
      urls_(std::move(config.urls)),
      notifier_(std::move(config.notifier)),
      reminders_(std::move(config.reminders)) {
    // Each service missing from the Config gets a stand-alone default, so the accessors can
    // dereference without a check.
    if (!games_) games_ = std::make_unique<platform::games::LocalGamesService>("", kProfileName);
    if (!urls_) urls_ = std::make_unique<platform::RecordingUrlOpener>();
    if (!notifier_) notifier_ = std::make_unique<platform::LogNotifier>();
    // Comes last because it needs a notifier that is certain to exist. notifier_ is also declared
    // before reminders_, so it is destroyed after them.
    if (!reminders_) reminders_ = std::make_unique<platform::LocalReminders>("", *notifier_);
}

PlatformServices& PlatformServices::of(eng::World& world) {
    if (auto* s = world.subsystem<PlatformServices>()) return *s;
    world.addSubsystem(std::make_unique<PlatformServices>(Config{}));
    return *world.subsystem<PlatformServices>();
}

void addPlatformServices(eng::World& world, const eng::AppOptions& options) {
    // Ads are checked apart from the other services, so a World that already has one of the two
    // subsystems still receives the other.
    if (!world.subsystem<AdsService>()) {
        platform::ads::HouseAdNetwork::Config ads;
        // noAds wins over everything: headless with ads set gives true, but adding noAds turns it
        // to false.
        ads.enabled = !options.noAds && (!options.headless || options.ads);
        world.addSubsystem(std::make_unique<AdsService>(
            std::make_unique<platform::ads::HouseAdNetwork>(std::move(ads))));
    }
    if (world.subsystem<PlatformServices>()) return;
    const std::filesystem::path& saveDir = CoreServices::of(world).saveDir();
    // An empty save folder yields an empty path, the same value the defaults use, instead of a
    // bare file name that would land in the working directory.
    auto inSave = [&saveDir](const char* name) {
        return saveDir.empty() ? std::filesystem::path() : saveDir / name;
    };
    PlatformServices::Config c;
    c.games =
        std::make_unique<platform::games::LocalGamesService>(inSave("games.sqlite"), kProfileName);
    if (options.headless) {
        c.urls = std::make_unique<LogUrlOpener>();
        c.notifier = std::make_unique<platform::LogNotifier>();
    } else {
        c.urls = std::make_unique<platform::SdlUrlOpener>();
        c.notifier = std::make_unique<platform::DbusNotifier>(kAppName);
    }
    // The notifier must be set by now. Moving the Config afterwards moves only the pointer, so the
    // reference passed here still names the same object.
    c.reminders = std::make_unique<platform::LocalReminders>(inSave("reminders.json"), *c.notifier);
    world.addSubsystem(std::make_unique<PlatformServices>(std::move(c)));
}

}  // namespace fm
