// HouseAdNetwork: the desktop's own ad network, which shows the game's promotion for a set time.
#pragma once

#include "platform/services/ads/ad_network.h"

#include <optional>
#include <string>
#include <vector>

namespace fm::platform::ads {

/// One house ad on screen: what the game's panel draws and lets the player close.
struct ShownHouseAd {
    std::string placementId;
    std::string text;
    double secondsLeft = 0;
    bool rewarded = false;
};

/// Initialises and loads at once (answered on the next advance), shows one ad at a time and
/// decides its outcome: an ad that runs its whole time completes, one closed before is skipped.
/// A disabled network reports itself unsupported, so the game offers nothing.
class HouseAdNetwork final : public AdNetwork {
public:
    struct Config {
        bool enabled = true;
        double seconds = 5;  // how long an ad runs
        std::string rewardedPlacementId = "rewardedVideo";
        std::string text = "Fletchmoor: draw, aim, and hit the gold!";
    };

    explicit HouseAdNetwork(Config config) : config_(std::move(config)) {}

    bool isInitialized() const override { return initialized_; }
    bool isSupported() const override { return config_.enabled; }
    void initialize(const std::string& gameId, bool testMode,
                    InitializationListener* listener) override;
    void load(const std::string& placementId, LoadListener* listener) override;
    void show(const std::string& placementId, ShowListener* listener) override;
    void forget(const void* listener) override;
    /// Sends the queued answers, then runs the shown ad's time; completes it at its end.
    void advance(double seconds) override;

    /// The ad on screen, if any.
    const std::optional<ShownHouseAd>& shown() const { return shown_; }
    /// The player closes the ad: completed when its time had run out, else skipped.
    void close();

private:
    struct Answer {
        enum Kind { InitDone, Loaded, ShowStart, ShowFailed } kind;
        void* listener;  // of the role the kind names
        std::string placementId;
    };
    void deliver(const Answer& a);
    void end(ShowCompletionState state);

    Config config_;
    bool initialized_ = false;
    std::vector<Answer> queue_;
    std::vector<Answer> sending_;  // swapped with queue_, so answers may queue more
    std::optional<ShownHouseAd> shown_;
    ShowListener* showListener_ = nullptr;
};

}  // namespace fm::platform::ads
