/*
 * Keeps the two rating flags in step with the save data, opens the store page and feeds the
 * reminder queue. The flags are loaded at start and written back by their setters, so memory and
 * save agree after each change. Reminders go in through SetNotification and are polled once per
 * update against the same clock that set their due time.
 */
#include "services/SocialManager.h"

#include "core/CoreServices.h"
#include "core/SaverManager.h"
#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "platform/device/device.h"
#include "services/PlatformServices.h"
#include "ui/NotificationManager.h"

namespace fm {

void SocialManager::start() {
    if (SaverManager* s = saverOf(world())) {
        // A missing key reads as 0, so a new player counts as neither rated nor asked.
        hasRated = s->getIntParameter(kHasRatedKey, 0) == 1;
        hasAskedToRate = s->getIntParameter(kHasAskedKey, 0) == 1;
    }
    platform::LocalTime now = CoreServices::of(world()).clock().now();
    // One toast stands for however many reminders were missed. They are taken before the toast is
    // looked up, so a scene without a notification manager shows nothing for them.
    if (PlatformServices::of(world()).reminders().takeMissed(now).empty()) return;
    if (NotificationManager* toast = NotificationManager::of(world()))
        toast->DisplayNotification(traduction(world(), kGiftReadyText));
}

void SocialManager::update() {
    PlatformServices::of(world()).reminders().poll(CoreServices::of(world()).clock().now());
}

void SocialManager::OpenRatingPage() {
    // Platforms other than iPhone, the desktop included, use AndroidURL.
    const bool iPhone = platform::platformKind() == platform::PlatformKind::IPhonePlayer;
    if (PlatformServices::of(world()).urls().open(iPhone ? iOSURL : AndroidURL)) SetHasRated(true);
}

void SocialManager::SetHasRated(bool hasRated_p) {
    hasRated = hasRated_p;
    if (SaverManager* s = saverOf(world())) s->saveIntParameter(kHasRatedKey, hasRated ? 1 : 0);
    // Clearing the flag is saved too, but only setting it moves the achievement forward, by one.
    if (!hasRated) return;
    if (auto* achievments = registryManager<AchievmentManager>(world()))
        achievments->incrementAchievment(achievments->getAchievmentById(_rateAppAchievment), 1,
                                         false);
}

void SocialManager::SetHasAskedToRated(bool hasAskedToRated_p) {
    hasAskedToRate = hasAskedToRated_p;
    if (SaverManager* s = saverOf(world()))
        s->saveIntParameter(kHasAskedKey, hasAskedToRate ? 1 : 0);
}

void SocialManager::SetNotification(const std::string& title, const std::string& message,
                                    platform::Ticks delay, const std::string& smallIconName,
                                    eng::Color) {
    // The desktop's notifications have no icon colour; the small icon's name is kept.
    platform::LocalTime due = CoreServices::of(world()).clock().now() + delay;
    PlatformServices::of(world()).reminders().schedule({title, message, due, smallIconName});
}

void SocialManager::describe(eng::TypeInfo<SocialManager>& t) {
    t.field("AndroidURL", &SocialManager::AndroidURL)
        .field("iOSURL", &SocialManager::iOSURL)
        .field("_rateAppAchievment", &SocialManager::_rateAppAchievment)
        .method("OpenRatingPage", &SocialManager::OpenRatingPage);
}

}  // namespace fm
