// SocialManager: the rating flags, the store's rating page, and the reminder notifications.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "platform/clock/local_time.h"
#include "services/IGiftReminder.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// On the managers object. Shows the run's due reminders while it runs, and at start tells with
/// a toast that the daily gift is ready when its reminder fell due while the game was closed.
class SocialManager : public eng::Component, public IGiftReminder {
public:
    std::string AndroidURL;
    std::string iOSURL;
    std::string _rateAppAchievment = "RateGame";
    bool hasRated = false;
    bool hasAskedToRate = false;

    static constexpr const char* kHasRatedKey = "hasRated";
    static constexpr const char* kHasAskedKey = "hasAskedToRate";
    static constexpr const char* kGiftReadyText = "The daily gift is ready";

    void start() override;
    /// Shows the reminders that fell due.
    void update() override;

    bool hasRatedApp() const { return hasRated; }
    bool hasAskedToRatedApp() const { return hasAskedToRate; }
    /// Opens the page of the platform the game runs on; an opened page counts as rated.
    void OpenRatingPage();
    void SetHasRated(bool hasRated_p);
    void SetHasAskedToRated(bool hasAskedToRated_p);
    /// Shows a notification `delay` from now, with this run or a later one (see the class).
    void SetNotification(const std::string& title, const std::string& message,
                         platform::Ticks delay, const std::string& smallIconName,
                         eng::Color backgroundColor) override;

    static void describe(eng::TypeInfo<SocialManager>& t);
};

}  // namespace fm
