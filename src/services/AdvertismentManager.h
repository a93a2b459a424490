// AdvertismentManager: the one gateway to the advertising network: interstitials and rewarded
// videos, with the network's listener calls.
#pragma once

#include "engine/scene/component.h"
#include "platform/services/ads/ad_network.h"

#include <functional>
#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Lives on the managers object for the whole run. Uses the World's AdsService network, or
/// one that is not supported when the World has none.
class AdvertismentManager : public eng::Component,
                            public platform::ads::InitializationListener,
                            public platform::ads::LoadListener,
                            public platform::ads::ShowListener {
public:
    using OnRewardPlayer = std::function<void()>;
    using OnAdsFinish = std::function<void()>;

    std::string _androidGameId = "1234567";
    std::string _iosGameId = "1234567";
    std::string _interstitialPlacementID = "interstitial";
    std::string _rewardedVideoPlacementID = "rewardedVideo";
    bool _adsEnabled = true;
    bool _testMode = true;
    bool _canShowVideoAd = false;
    bool _canShowInterstitialAd = false;
    int rewardedCoinsPerVideo = 100;
    std::function<void()> RewardedVideoSeenEvent;
    OnRewardPlayer _callbackFct;
    OnAdsFinish _adsFinish;
    int _numberOfVideoAdDisplayed = 0;
    std::function<void()> eventAdsReady;

    static constexpr const char* kSavedCountKey = "numberOfVideoAdDisplayed";
    /// The player's ads switch of the settings, saved as 0 or 1.
    static constexpr const char* kSavedEnabledKey = "adsEnabled";

    /// Reads the saved count and switch, and initialises the network when it is supported and
    /// ads are on.
    void start() override;
    /// Lets the network run its time (real seconds: a paused game still finishes its ad).
    void update() override;
    void onDestroy() override;

    /// True when the interstitial is being shown; `callback` then follows its end.
    bool ShowInterstitialAd(OnAdsFinish callback);
    bool CanShowRewardedVideo();
    /// The callback runs only when the video was watched to its end.
    void ShowRewardedVideoAd(OnRewardPlayer callback);

    bool AdsEnabled() const { return _adsEnabled; }
    /// The settings' switch: saved at once; while off nothing is offered or shown.
    void setAdsEnabled(bool on);

    void OnInitializationComplete() override;
    void OnInitializationFailed(platform::ads::InitializationError error,
                                const std::string& message) override;
    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& _adUnitId, platform::ads::LoadError error,
                          const std::string& message) override;
    void OnAdShowStart(const std::string&) override {}
    void OnAdShowClick(const std::string&) override {}
    void OnAdShowComplete(const std::string& _adUnitId,
                          platform::ads::ShowCompletionState state) override;
    void OnAdShowFailure(const std::string& _adUnitId, platform::ads::ShowError error,
                         const std::string& message) override;

    static void describe(eng::TypeInfo<AdvertismentManager>& t);

private:
    platform::ads::AdNetwork& network();
    void log(const std::string& text);
    void warn(const std::string& text);
    void error(const std::string& text);
    void finishPending();

    platform::ads::UnsupportedAdNetwork unsupported_;
};

}  // namespace fm
