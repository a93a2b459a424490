/*
 * Looks up the World's advertising network and installs an unsupported one only if no service
 * exists, so a service added earlier is kept.
 */
#include "services/AdsService.h"

#include "engine/scene/world.h"

namespace fm {

platform::ads::AdNetwork* AdsService::of(eng::World& world) {
    AdsService* s = world.subsystem<AdsService>();
    return s ? &s->network() : nullptr;
}

platform::ads::HouseAdNetwork* AdsService::houseOf(eng::World& world) {
    // The cast gives null both for a missing network and for one of another type.
    return dynamic_cast<platform::ads::HouseAdNetwork*>(of(world));
}

void addDefaultAdsService(eng::World& world) {
    if (world.subsystem<AdsService>()) return;
    world.addSubsystem(
        std::make_unique<AdsService>(std::make_unique<platform::ads::UnsupportedAdNetwork>()));
}

}  // namespace fm
