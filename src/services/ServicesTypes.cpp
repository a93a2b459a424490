#include "services/ServicesTypes.h"

#include "engine/scene/reflection.h"
#include "services/AdvertismentManager.h"
#include "services/InterstitialAdsEvent.h"

namespace fm {

void registerServicesTypes(eng::TypeRegistry& types) {
    types.add<AdvertismentManager>("AdvertismentManager");
    types.add<InterstitialAdsEvent>("InterstitialAdsEvent");
}

}  // namespace fm
