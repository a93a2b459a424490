// AdsService: the World's advertising network; a platform without one gets the unsupported one.
#pragma once

#include "engine/scene/subsystem.h"
#include "platform/services/ads/ad_network.h"
#include "platform/services/ads/house_ad_network.h"

#include <memory>

namespace eng {
class World;
}

namespace fm {

class AdsService final : public eng::Subsystem {
public:
    explicit AdsService(std::unique_ptr<platform::ads::AdNetwork> network)
        : network_(std::move(network)) {}
    platform::ads::AdNetwork& network() { return *network_; }

    /// The World's network, or nullptr when none was installed.
    static platform::ads::AdNetwork* of(eng::World& world);
    /// The World's network when it is the house network (the one the game draws itself).
    static platform::ads::HouseAdNetwork* houseOf(eng::World& world);

private:
    std::unique_ptr<platform::ads::AdNetwork> network_;
};

/// Installs the desktop default: a network that reports itself not supported.
void addDefaultAdsService(eng::World& world);

}  // namespace fm
