/*
 * Paces interstitials with a counted event: won sessions add to it, and a request goes to the ads
 * manager only while the event is available, then triggers it.
 */
#include "services/InterstitialAdsEvent.h"

#include "economy/EconomyRefs.h"
#include "economy/QuestAndEventsManager.h"
#include "engine/scene/reflection.h"
#include "services/AdvertismentManager.h"

namespace fm {

void InterstitialAdsEvent::IncrementSessionWon() {
    if (auto* events = registryManager<QuestAndEventsManager>(world()))
        events->IncrementEventOccurence(eventName, 1);
}

bool InterstitialAdsEvent::RequestInterstitialAd(std::function<void()> callback) {
    auto* events = registryManager<QuestAndEventsManager>(world());
    // The callback is discarded uncalled here, which is why the caller must carry on by itself
    // when it gets false.
    if (!events || !events->isEventAvailable(eventName)) return false;
    auto* ads = registryManager<AdvertismentManager>(world());
    // Without an ads manager this stays false, yet the event is still triggered below.
    bool shown = ads && ads->ShowInterstitialAd(std::move(callback));
    events->TriggerEvent(eventName);
    return shown;
}

void InterstitialAdsEvent::describe(eng::TypeInfo<InterstitialAdsEvent>& t) {
    t.field("eventName", &InterstitialAdsEvent::eventName)
        .method("IncrementSessionWon", &InterstitialAdsEvent::IncrementSessionWon);
}

}  // namespace fm
