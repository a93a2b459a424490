// Advertising on the desktop: the rewarded-video offer and its reward, ads closed early, the
// house ad panel, and the switches that turn ads off.
#include "core/SaverManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/world.h"
#include "engine/startup/options.h"
#include "engine/uikit/button.h"
#include "engine/uikit/text.h"
#include "services/AdsService.h"
#include "services/AdvertismentManager.h"
#include "services/HouseAdPanel.h"
#include "services/PlatformServices.h"
#include "services/ShowAdRequest.h"
#include "services_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Two scene objects in a row without enclosing brackets, for load to put into a scene. The
// HouseAdPanel references are paths from AdScreen down to a child, with the component after the
// colon, so renaming a child means changing its path too.
const char* kOfferAndScreen = R"(
    {"name": "Offer", "components": {"ShowAdRequest": {}}},
    {"name": "AdScreen", "components": {"RectTransform": {}, "HouseAdPanel": {
        "panel": "./Panel", "adText": "./Panel/Line:Text",
        "countdownText": "./Panel/Countdown:Text", "closeButton": "./Panel/Close:Button"}},
     "children": [{"name": "Panel", "components": {"RectTransform": {}}, "children": [
        {"name": "Line", "components": {"RectTransform": {}, "Text": {}}},
        {"name": "Countdown", "components": {"RectTransform": {}, "Text": {}}},
        {"name": "Close", "components": {"RectTransform": {}, "Image": {}, "Button": {}}}]}]})";

class Ads : public ::testing::Test {
protected:
    // The configuration has to be known when the world is built, so a variant of this fixture
    // passes its own through this constructor, as AdsOff does.
    explicit Ads(platform::ads::HouseAdNetwork::Config config = {.seconds = 10})
        : s({.ads = config}) {
        s.load(kOfferAndScreen);
        s.u.step();  // the network answers its initialisation on the next frame
        manager = registryManager<AdvertismentManager>(s.world());
    }
    ShowAdRequest& offer() { return s.u.get<ShowAdRequest>("Offer"); }
    HouseAdPanel& screen() { return s.u.get<HouseAdPanel>("AdScreen"); }
    bool panelShown() { return screen().panel->activeSelf(); }
    std::string countdown() { return screen().countdownText->text; }
    // Fires the button's click event, as a press on the screen would, so the wiring of the panel
    // is tested too.
    void closeOnScreen() { screen().closeButton->onClick.invoke(); }
    int savedCount() { return s.u.cw.saver().getIntParameter(AdvertismentManager::kSavedCountKey); }

    ServicesWorld s;
    AdvertismentManager* manager = nullptr;
};

TEST_F(Ads, ARewardedVideoWatchedToTheEndPaysItsCoinsOnce) {
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->CanShowRewardedVideo());
    const int before = s.coins();
    offer().ShowAd();
    // The offer asks first: no ad starts until the question in the YesNo box is answered.
    s.u.run(0.6f);
    ASSERT_TRUE(s.shown("YesNo"));
    EXPECT_EQ(s.box("YesNo").text->text, "Watch a small video clip to earn 100 coins?");
    s.box("YesNo").Validate();
    s.u.run(1.0f);
    ASSERT_TRUE(panelShown()) << "the ad is on screen";
    EXPECT_EQ(screen().adText->text, s.ads->shown()->text);
    const std::string early = countdown();
    // Searching backwards from position 0 can match only at the very start, so this is a check of
    // the prefix; the number after it is left open.
    EXPECT_EQ(early.rfind("Reward in ", 0), 0u) << early;
    // Brings the ad to about 4 of its 10 seconds, enough to move the countdown and too early for
    // any coins.
    s.u.run(3.0f);
    EXPECT_NE(countdown(), early) << "the countdown moves";
    EXPECT_EQ(s.coins(), before) << "nothing is paid before the end";
    // Now about 11 seconds in total, past the end of the ad.
    s.u.run(7.0f);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(s.coins(), before + 100);
    // Longer than another whole ad, so a second payment would have had time to appear.
    s.u.run(11.0f);
    EXPECT_EQ(s.coins(), before + 100) << "one video pays once";
    EXPECT_EQ(savedCount(), 1);
}

TEST_F(Ads, AnAdClosedBeforeItsEndPaysNothingAndStillFinishes) {
    struct Row {
        bool rewarded;
        float closeAfter;  // seconds on screen; < 0: watched to the end
        int coins, count;
    };
    // The rows share one world, so their order matters. The saved count runs on as 0, 0, 1, 2,
    // because only ads watched to the end are counted, rewarded or not, while the coins are the
    // gain of the row alone.
    const Row rows[] = {
        {false, 2.0f, 0, 0},
        {true, 2.0f, 0, 0},
        {false, -1, 0, 1},
        {true, -1, 100, 2},
    };
    for (const Row& r : rows) {
        const int before = s.coins();
        int finished = 0;
        if (r.rewarded) {
            // Gives the answer directly to the offer, without bringing up the box.
            offer().YesNoAnswer(true);
        } else {
            ASSERT_TRUE(manager->ShowInterstitialAd([&finished] { ++finished; }));
        }
        s.u.step();
        ASSERT_TRUE(panelShown());
        if (r.closeAfter >= 0) {
            s.u.run(r.closeAfter);
            closeOnScreen();
        } else {
            s.u.run(10.5f);
        }
        s.u.step();
        EXPECT_FALSE(panelShown());
        EXPECT_EQ(s.coins() - before, r.coins) << "rewarded " << r.rewarded;
        EXPECT_EQ(savedCount(), r.count) << "rewarded " << r.rewarded;
        if (!r.rewarded) {
            // The callback runs once whether the ad was closed after 2 seconds or ran out, so a
            // caller waiting for it can go on either way.
            EXPECT_EQ(finished, 1);
        }
    }
}

TEST_F(Ads, TheSettingsSwitchTurnsTheOffersOffAndOnAndIsSaved) {
    manager->setAdsEnabled(false);
    // The default of 1 tells a saved 0 from an entry that was never written.
    EXPECT_EQ(s.u.cw.saver().getIntParameter(AdvertismentManager::kSavedEnabledKey, 1), 0);
    EXPECT_FALSE(manager->CanShowRewardedVideo());
    offer().ShowAd();
    s.u.run(0.6f);
    // After the same 0.6 seconds the box is up in the reward test, so its absence means that no
    // offer was made.
    EXPECT_FALSE(s.shown("YesNo"));
    EXPECT_FALSE(manager->ShowInterstitialAd([] {}));
    manager->setAdsEnabled(true);
    EXPECT_TRUE(manager->CanShowRewardedVideo());
}

class AdsOff : public Ads {
protected:
    AdsOff() : Ads({.enabled = false}) {}
};

TEST_F(AdsOff, ADisabledNetworkOffersNothing) {
    EXPECT_FALSE(manager->CanShowRewardedVideo());
    offer().ShowAd();
    s.u.run(0.6f);
    EXPECT_FALSE(s.shown("YesNo"));
    EXPECT_FALSE(manager->ShowInterstitialAd([] {}));
    s.u.step();
    EXPECT_FALSE(panelShown());
}

TEST(AdsOptions, HeadlessRunsShowNoAdsUnlessAskedAndNoAdsWins) {
    struct Row {
        bool headless, ads, noAds, supported;
    };
    // With a window ads are on; a headless run needs ads to be set. The last row sets everything
    // at once and shows that noAds wins over ads.
    const Row rows[] = {
        {false, false, false, true}, {true, false, false, false}, {true, true, false, true},
        {false, false, true, false}, {true, true, true, false},
    };
    for (const Row& r : rows) {
        eng::test::TestWorld tw;
        eng::AppOptions o;
        o.headless = r.headless;
        o.ads = r.ads;
        o.noAds = r.noAds;
        addPlatformServices(tw.world(), o);
        platform::ads::HouseAdNetwork* network = AdsService::houseOf(tw.world());
        // The network exists even when ads are off; only isSupported tells the two apart.
        ASSERT_NE(network, nullptr);
        EXPECT_EQ(network->isSupported(), r.supported)
            << "headless " << r.headless << " --ads " << r.ads << " --no-ads " << r.noAds;
    }
}

}  // namespace
}  // namespace fm::test
