// ServicesWorld: the interface test world with the services' types, the house ad network, the
// platform services (recording URL opener and notifier, in-memory games service), recording
// analytics, the message boxes and the services under the managers object.
#pragma once

#include "platform/services/ads/house_ad_network.h"
#include "platform/services/analytics/analytics_sink.h"
#include "platform/services/games/local_games_service.h"
#include "platform/services/notifications/reminders.h"
#include "platform/services/url/url_opener.h"
#include "ui/InfoDisplayController.h"
#include "ui_world.h"

#include <filesystem>
#include <string>

namespace fm::test {

class ServicesWorld {
public:
    struct Setup {
        platform::ads::HouseAdNetwork::Config ads;
        /// Where the reminders are kept; empty keeps them in memory.
        std::filesystem::path remindersFile;
        /// Members of the SocialManager under the managers object (JSON, may be empty).
        std::string social;
    };
    explicit ServicesWorld(Setup setup = {});

    UiWorld u;
    platform::ads::HouseAdNetwork* ads = nullptr;
    platform::RecordingUrlOpener* urls = nullptr;
    platform::RecordingNotifier* notifier = nullptr;
    platform::LocalReminders* reminders = nullptr;
    platform::games::LocalGamesService* games = nullptr;
    platform::RecordingAnalytics* analytics = nullptr;

    eng::World& world() { return u.world(); }
    /// Loads MainScene: the managers (with the services beneath), the message boxes and
    /// `objects` (a JSON list body, may be empty); runs one frame. Loading it again is one
    /// more arrival in the main menu.
    void load(const std::string& objects = "");
    InfoDisplayController& box(const char* name) {
        return u.get<InfoDisplayController>(std::string("Canvas/") + name);
    }
    bool shown(const char* name) { return box(name).panel->activeSelf(); }
    int coins();

private:
    std::string social_;
};

}  // namespace fm::test
