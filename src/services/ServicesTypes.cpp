/*
 * Pairs each service component class with the name it goes by in the type registry, in one plain
 * function that has to run before these types can be looked up there.
 */
#include "services/ServicesTypes.h"

#include "engine/scene/reflection.h"
#include "services/AdvertismentManager.h"
#include "services/AnalyticsManager.h"
#include "services/GamesPanel.h"
#include "services/GooglePlayServiceSignInOut.h"
#include "services/HouseAdPanel.h"
#include "services/InterstitialAdsEvent.h"
#include "services/LogRequest.h"
#include "services/OpenURLButton.h"
#include "services/PlayService.h"
#include "services/RateAppRequest.h"
#include "services/RateApplication.h"
#include "services/ShowAdRequest.h"
#include "services/SocialManager.h"

namespace fm {

void registerServicesTypes(eng::TypeRegistry& types) {
    // The name is a separate string, so renaming a class leaves its registered name as it was;
    // whatever finds a component by name depends on the string, not on the class.
    types.add<AdvertismentManager>("AdvertismentManager");
    types.add<InterstitialAdsEvent>("InterstitialAdsEvent");
    types.add<ShowAdRequest>("ShowAdRequest");
    types.add<HouseAdPanel>("HouseAdPanel");
    types.add<AnalyticsManager>("AnalyticsManager");
    types.add<PlayService>("PlayService");
    types.add<GamesPanel>("GamesPanel");
    types.add<GooglePlayServiceSignInOut>("GooglePlayServiceSignInOut");
    types.add<SocialManager>("SocialManager");
    types.add<RateApplication>("RateApplication");
    types.add<RateAppRequest>("RateAppRequest");
    types.add<OpenURLButton>("OpenURLButton");
    types.add<LogRequest>("LogRequest");
}

}  // namespace fm
