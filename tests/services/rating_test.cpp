// The rating prompt of the main menu, the rating page and the link buttons.
#include "core/SaverManager.h"
#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "services/OpenURLButton.h"
#include "services/RateAppRequest.h"
#include "services/SocialManager.h"
#include "services_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr const char* kStorePage = "https://example.org/fletchmoor/rate";
constexpr const char* kPrompt = R"({"name": "Prompt", "components": {"RateApplication": {}}})";

/// The rating events among the analytics events sent.
std::vector<std::string> rateEvents(const ServicesWorld& s) {
    // Matching at position 0 keeps the events that begin with "Rate app" and drops the rest, in
    // the order they were sent, so tests can compare the whole list.
    std::vector<std::string> out;
    for (const std::string& e : s.analytics->events)
        if (e.rfind("Rate app", 0) == 0) out.push_back(e);
    return out;
}

class Rating : public ::testing::Test {
protected:
    /// One more arrival in the main menu: true when it asked to rate.
    bool arriveAsked() {
        // Loading the scene again on the same world keeps the saved count of arrivals, which is
        // what makes this one more arrival and not a first one.
        s.load(kPrompt);
        s.u.run(0.6f);
        return s.shown("YesNo");
    }
    SocialManager& social() { return *registryManager<SocialManager>(s.world()); }
    int rateGameIncrements() {
        return registryManager<AchievmentManager>(s.world())
            ->getAchievmentById("RateGame")
            ->Increments;
    }

    // The pieces join into one JSON member, "AndroidURL": "<store page>", which load() splices
    // into the SocialManager override.
    ServicesWorld s{{.social = std::string(R"("AndroidURL": ")") + kStorePage + "\""}};
};

TEST_F(Rating, ThePromptShowsOnTheSixthArrivalOnlyAndNoStillCountsAsAsked) {
    // The loop runs past the sixth arrival so that the seventh and eighth prove the prompt does
    // not come back after a no.
    for (int arrival = 1; arrival <= 8; ++arrival) {
        const bool asked = arriveAsked();
        EXPECT_EQ(asked, arrival == 6) << "arrival " << arrival;
        if (asked) {
            EXPECT_EQ(s.box("YesNo").text->text,
                      "Do you like this game ?\nPlease rate it to help the indie game studio!");
            // Cancel is the no answer. It sends its event but must neither open a page nor mark
            // the game as rated, as checked after the loop.
            s.box("YesNo").Cancel();
            s.u.run(0.8f);
        }
    }
    EXPECT_EQ(rateEvents(s), std::vector<std::string>{"Rate app ask: no"});
    EXPECT_EQ(s.u.cw.saver().getIntParameter("backToMainMenuCount"), 8);
    EXPECT_TRUE(s.urls->opened.empty());
    EXPECT_FALSE(social().hasRatedApp());
}

TEST_F(Rating, YesOpensTheStorePageThanksAndCountsAsRated) {
    s.load();
    // Written after the first load, so it replaces whatever that load left in the count. The next
    // arrival makes it 6, the one that asks.
    s.u.cw.saver().saveIntParameter("backToMainMenuCount", 5);
    ASSERT_TRUE(arriveAsked());
    s.box("YesNo").Validate();
    s.u.run(0.8f);
    EXPECT_EQ(s.urls->opened, std::vector<std::string>{kStorePage});
    EXPECT_TRUE(social().hasRatedApp());
    EXPECT_EQ(s.u.cw.saver().getIntParameter(SocialManager::kHasRatedKey), 1);
    EXPECT_EQ(rateGameIncrements(), 1);
    EXPECT_EQ(rateEvents(s), std::vector<std::string>{"Rate app ask: yes"});
    EXPECT_TRUE(s.shown("Ok"));
    EXPECT_EQ(s.box("Ok").text->text, "Thank you!");
}

TEST(RatingPage, AnEmptyOrNonWebAddressIsRefusedAndDoesNotCountAsRated) {
    struct Row {
        std::string url;
        bool opened;
    };
    const Row rows[] = {{"", false},
                        {"market://details?id=fletchmoor", false},
                        {"javascript:alert(1)", false},
                        {kStorePage, true}};
    for (const Row& r : rows) {
        // A new world for each row keeps the rated flag, the opened pages and the events of one
        // address out of the next row's checks.
        ServicesWorld s({.social = "\"AndroidURL\": \"" + r.url + "\""});
        // The same address goes to both buttons: the rate button gets it through the
        // SocialManager, the link button through its own m_url.
        s.load(R"({"name": "Rate", "components": {"RateAppRequest": {}}},
                  {"name": "Link", "components": {"OpenURLButton": {"m_url": ")" +
               r.url + "\"}}}");
        s.u.get<RateAppRequest>("Rate").OnClick();
        s.u.get<OpenURLButton>("Link").OnClick();
        auto* social = registryManager<SocialManager>(s.world());
        EXPECT_EQ(social->hasRatedApp(), r.opened) << '"' << r.url << '"';
        // An accepted address is opened twice, once by each button, and a refused one by neither.
        EXPECT_EQ(s.urls->opened.size(), r.opened ? 2u : 0u) << '"' << r.url << '"';
        // The click is reported even when the address is refused, and the link button adds no
        // rating event.
        EXPECT_EQ(rateEvents(s), std::vector<std::string>{"Rate app clicked"});
    }
}

TEST_F(Rating, TheRateButtonSendsARatedPlayerAgainOnlyWhenNotAskedToCheck) {
    s.load(R"({"name": "Again", "components": {"RateAppRequest": {}}},
              {"name": "Once", "components": {"RateAppRequest": {"checkIfAlreadyRated": true}}})");
    // The first click finds the player not yet rated and opens the page; the second is stopped by
    // the check and sends no event either. "Again" has no check, so it opens the page once more: 1
    // + 0 + 1 = 2 pages and two events.
    s.u.get<RateAppRequest>("Once").OnClick();
    s.u.get<RateAppRequest>("Once").OnClick();
    s.u.get<RateAppRequest>("Again").OnClick();
    EXPECT_EQ(s.urls->opened.size(), 2u);
    EXPECT_EQ(rateEvents(s), (std::vector<std::string>{"Rate app clicked", "Rate app clicked"}));
    EXPECT_EQ(rateGameIncrements(), 1) << "the achievement is complete after the first";
}

}  // namespace
}  // namespace fm::test
