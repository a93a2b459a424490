// InterstitialAdsEvent: the interstitial gate, paced by a timed event of the events manager.
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class InterstitialAdsEvent : public eng::Component {
public:
    std::string eventName = "InterstitialAds";

    /// Counts one more won session toward the pacing event.
    void IncrementSessionWon();
    /// True when an interstitial is being shown and `callback` will follow; false when the
    /// caller should go on at once. An available event is spent whether or not the ad shows.
    bool RequestInterstitialAd(std::function<void()> callback);

    static void describe(eng::TypeInfo<InterstitialAdsEvent>& t);
};

}  // namespace fm
