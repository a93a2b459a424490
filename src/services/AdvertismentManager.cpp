/*
 * Runs the game's ads on the World's network and listens to its reports. start() restores the
 * saved switch and count and initializes the network if needed; OnInitializationComplete() then
 * sets the can-show flags and requests both placements. A show call stores its callback in a
 * member, where it waits until OnAdShowComplete() or OnAdShowFailure() arrives; both end in
 * finishPending(), which clears the pending callbacks. update() passes the network the time it
 * advances by.
 */
#include "services/AdvertismentManager.h"

#include "core/GameManager.h"
#include "core/SaverManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "services/AdsService.h"

namespace fm {

namespace {
constexpr const char* kCaller = "AdvertismentManager";
}

// Looked up at each call and never null: without a service the member `unsupported_` stands in, so
// callers need no check.
platform::ads::AdNetwork& AdvertismentManager::network() {
    platform::ads::AdNetwork* n = AdsService::of(world());
    return n ? *n : unsupported_;
}

void AdvertismentManager::log(const std::string& text) {
    // Without a GameManager the line is dropped; warn() and error() do the same.
    if (GameManager* gm = gameManagerOf(world())) gm->Log(kCaller, text);
}
void AdvertismentManager::warn(const std::string& text) {
    if (GameManager* gm = gameManagerOf(world())) gm->LogWarn(kCaller, text);
}
void AdvertismentManager::error(const std::string& text) {
    if (GameManager* gm = gameManagerOf(world())) gm->LogError(kCaller, text);
}

void AdvertismentManager::start() {
    if (SaverManager* s = saverOf(world())) {
        _numberOfVideoAdDisplayed = s->getIntParameter(kSavedCountKey, 0);
        // A saved value wins over the one set on the object, which serves only as the default when
        // nothing was saved.
        _adsEnabled = s->getIntParameter(kSavedEnabledKey, _adsEnabled ? 1 : 0) != 0;
    }
    platform::ads::AdNetwork& n = network();
    if (_adsEnabled && !n.isInitialized() && n.isSupported()) {
        log("Initilizing Ads....");
        n.initialize(_androidGameId, _testMode, this);
    }
}

void AdvertismentManager::update() {
    // Unscaled time keeps ads advancing while game time is slowed or stopped.
    network().advance(world().clock().unscaledDeltaTime());
}

void AdvertismentManager::setAdsEnabled(bool on) {
    _adsEnabled = on;
    if (SaverManager* s = saverOf(world())) s->saveIntParameter(kSavedEnabledKey, on ? 1 : 0);
    platform::ads::AdNetwork& n = network();
    if (!on) {
        // Only the flags close; the network stays initialized, so switching back on just reopens
        // them.
        _canShowVideoAd = _canShowInterstitialAd = false;
    } else if (n.isInitialized()) {
        _canShowVideoAd = _canShowInterstitialAd = true;
    } else if (n.isSupported()) {
        log("Initilizing Ads....");
        // The flags are not set here: they wait for OnInitializationComplete().
        n.initialize(_androidGameId, _testMode, this);
    }
}

void AdvertismentManager::onDestroy() {
    // The network belongs to the World's service and was given `this` as listener, so it must drop
    // the pointer before this object goes. The casts pick the overload, since the object is all
    // three kinds of listener.
    network().forget(static_cast<platform::ads::InitializationListener*>(this));
    network().forget(static_cast<platform::ads::LoadListener*>(this));
    network().forget(static_cast<platform::ads::ShowListener*>(this));
}

bool AdvertismentManager::ShowInterstitialAd(OnAdsFinish callback) {
    if (!_canShowInterstitialAd) {
        warn("Can't show interstitial ads because Advertisement's placement is not ready");
        return false;
    }
    // Stored before show(), so that it is in place whenever the network reports the end of the ad.
    _adsFinish = std::move(callback);
    network().show(_interstitialPlacementID, this);
    // True means the request was passed on, not that an ad appeared; a reported failure still runs
    // the callback through finishPending().
    return true;
}

bool AdvertismentManager::CanShowRewardedVideo() {
    // Each refused call logs a warning, so asking every frame would fill the log.
    if (!_canShowVideoAd)
        warn("Can't show video ads because Advertisement's placement is not ready");
    return _canShowVideoAd;
}

void AdvertismentManager::ShowRewardedVideoAd(OnRewardPlayer callback) {
    // Refuses silently and drops the callback; CanShowRewardedVideo() is the call that warns.
    if (!_canShowVideoAd) return;
    _callbackFct = std::move(callback);
    network().show(_rewardedVideoPlacementID, this);
}

void AdvertismentManager::OnInitializationComplete() {
    if (eventAdsReady) eventAdsReady();
    log("Ads initialization complete");
    // Follows the switch, so ads turned off while initialization was running stay closed.
    _canShowVideoAd = _canShowInterstitialAd = _adsEnabled;
    // Both placements are requested even with ads off, because setAdsEnabled() does not load
    // anything when it finds the network initialized.
    network().load(_rewardedVideoPlacementID, this);
    network().load(_interstitialPlacementID, this);
}

void AdvertismentManager::OnInitializationFailed(platform::ads::InitializationError e,
                                                 const std::string& message) {
    // The can-show flags are left as they were, so a failed initialization opens nothing.
    warn(std::string("Ads initialization failed: ") + platform::ads::toString(e) + " - " + message);
}

void AdvertismentManager::OnAdLoaded(const std::string& adUnitId) {
    log("Ad Loaded: " + adUnitId);
}

void AdvertismentManager::OnAdFailedToLoad(const std::string& adUnitId, platform::ads::LoadError e,
                                           const std::string& message) {
    // Only logged: the can-show flags follow initialization and the switch, not the loading of a
    // placement.
    error("Error loading Ad Unit: " + adUnitId + " - " + platform::ads::toString(e) + " - " +
          message);
}

void AdvertismentManager::OnAdShowComplete(const std::string&,
                                           platform::ads::ShowCompletionState state) {
    using platform::ads::ShowCompletionState;
    log(std::string("Ads show complete: ") + platform::ads::toString(state));
    if (state == ShowCompletionState::Unknown) warn("The ad did not finish due to an error.");
    // Any other state brings no reward and leaves the count alone, but still reaches
    // finishPending().
    if (state == ShowCompletionState::Completed) {
        // Copies: a callback may start another ad and replace the pending ones.
        if (OnRewardPlayer reward = _callbackFct) reward();
        if (RewardedVideoSeenEvent) RewardedVideoSeenEvent();
        ++_numberOfVideoAdDisplayed;
        if (SaverManager* s = saverOf(world()))
            s->saveIntParameter(kSavedCountKey, _numberOfVideoAdDisplayed);
    }
    finishPending();
}

void AdvertismentManager::OnAdShowFailure(const std::string& adUnitId, platform::ads::ShowError e,
                                          const std::string& message) {
    error("Error showing Ad Unit " + adUnitId + " : " + platform::ads::toString(e) + " - " +
          message);
    // No reward is given, yet the finish callback runs, so a caller waiting for the ad to end can
    // go on.
    finishPending();
}

void AdvertismentManager::finishPending() {
    // Moved to a local, and both members cleared, before the call: the callback may start another
    // ad, and clearing afterwards would wipe the callbacks that ad has just stored. The explicit
    // null is needed because a moved-from std::function has an unspecified state.
    OnAdsFinish finish = std::move(_adsFinish);
    _callbackFct = nullptr;
    _adsFinish = nullptr;
    if (finish) finish();
}

// The `_adsEnabled` field is the bare switch; going through the setAdsEnabled method also saves
// the value and updates the flags or starts initialization.
void AdvertismentManager::describe(eng::TypeInfo<AdvertismentManager>& t) {
    t.field("_androidGameId", &AdvertismentManager::_androidGameId)
        .field("_iosGameId", &AdvertismentManager::_iosGameId)
        .field("_interstitialPlacementID", &AdvertismentManager::_interstitialPlacementID)
        .field("_rewardedVideoPlacementID", &AdvertismentManager::_rewardedVideoPlacementID)
        .field("_adsEnabled", &AdvertismentManager::_adsEnabled)
        .field("_testMode", &AdvertismentManager::_testMode)
        .field("rewardedCoinsPerVideo", &AdvertismentManager::rewardedCoinsPerVideo)
        .method("setAdsEnabled", &AdvertismentManager::setAdsEnabled);
}

}  // namespace fm
