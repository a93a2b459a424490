// The desktop's platform services: the house ad network's outcomes, the local leaderboard kept
// across runs, the URL opener's refusals and the reminders kept across runs.
#include "platform/clock/clock.h"
#include "platform/services/ads/house_ad_network.h"
#include "platform/services/analytics/analytics_sink.h"
#include "platform/services/games/local_games_service.h"
#include "platform/services/notifications/reminders.h"
#include "platform/services/url/url_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fm::platform {
namespace {

namespace fs = std::filesystem;

/// A fresh folder for one test, removed after it.
struct TempFolder {
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("fm_services_" + name + "_" + std::to_string(::getpid()))) {
        // A run that was cut short never reached its destructor, so the folder is cleared on the
        // way in as well.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

/// Logs every answer of the network as "role:placement[:detail]".
struct AdListener : ads::InitializationListener, ads::LoadListener, ads::ShowListener {
    // One list serves all three listener roles, so a test can check the order of answers across
    // initialising, loading and showing.
    std::vector<std::string> log;
    void OnInitializationComplete() override { log.push_back("ready"); }
    void OnInitializationFailed(ads::InitializationError, const std::string&) override {
        log.push_back("initFailed");
    }
    void OnAdLoaded(const std::string& id) override { log.push_back("loaded:" + id); }
    void OnAdFailedToLoad(const std::string& id, ads::LoadError, const std::string&) override {
        log.push_back("loadFailed:" + id);
    }
    void OnAdShowStart(const std::string& id) override { log.push_back("start:" + id); }
    void OnAdShowClick(const std::string& id) override { log.push_back("click:" + id); }
    void OnAdShowComplete(const std::string& id, ads::ShowCompletionState s) override {
        log.push_back("complete:" + id + ":" + ads::toString(s));
    }
    void OnAdShowFailure(const std::string& id, ads::ShowError e, const std::string&) override {
        log.push_back("failure:" + id + ":" + ads::toString(e));
    }
};

TEST(HouseAds, AnAdRunsItsTimeToCompleteAndIsSkippedWhenClosedBefore) {
    struct Row {
        const char* placement;
        double closeAfter;  // < 0: not closed
        std::string outcome;
        // What the network says about the placement, not whether a reward is due: it stays true
        // for the video that was skipped.
        bool rewarded;
    };
    const Row rows[] = {
        {"rewardedVideo", -1, "complete:rewardedVideo:COMPLETED", true},
        {"rewardedVideo", 2.0, "complete:rewardedVideo:SKIPPED", true},
        {"interstitial", 0.5, "complete:interstitial:SKIPPED", false},
        {"interstitial", -1, "complete:interstitial:COMPLETED", false},
    };
    for (const Row& r : rows) {
        // The ad lasts 3 seconds of the time handed to advance; no real time passes in these
        // tests.
        ads::HouseAdNetwork network({.seconds = 3});
        AdListener l;
        network.initialize("1234567", true, &l);
        EXPECT_TRUE(l.log.empty()) << "answers come later, never inside the request";
        network.advance(0.02);
        ASSERT_EQ(l.log, std::vector<std::string>{"ready"});
        network.show(r.placement, &l);
        network.advance(0.02);
        ASSERT_TRUE(network.shown()) << r.placement;
        EXPECT_EQ(network.shown()->rewarded, r.rewarded);
        // Ten steps of 0.5 s make 5 s, longer than the 3 s ad, so an ad left alone completes. With
        // closeAfter 2.0 the close comes on the fifth pass, where t is 2.0, after four steps. The
        // shown() check keeps close from being called once the ad is gone.
        for (double t = 0; t < 5; t += 0.5) {
            if (r.closeAfter >= 0 && t >= r.closeAfter && network.shown()) network.close();
            network.advance(0.5);
        }
        EXPECT_FALSE(network.shown());
        // The whole log is compared, so a second outcome or a stray failure would be noticed too.
        EXPECT_EQ(l.log, (std::vector<std::string>{"ready", std::string("start:") + r.placement,
                                                   r.outcome}))
            << r.placement << " closed after " << r.closeAfter;
    }
}

TEST(HouseAds, ADisabledNetworkIsUnsupportedAndShowsNothing) {
    ads::HouseAdNetwork network({.enabled = false});
    AdListener l;
    EXPECT_FALSE(network.isSupported());
    network.initialize("1234567", true, &l);
    network.show("rewardedVideo", &l);
    network.advance(0.02);
    EXPECT_FALSE(network.shown());
    // The request to initialise gets no answer at all, neither ready nor initFailed; the request
    // to show gets a failure on the next advance.
    EXPECT_EQ(l.log, std::vector<std::string>{"failure:rewardedVideo:NOT_INITIALIZED"});
}

TEST(HouseAds, AForgottenListenerHearsNothingMore) {
    ads::HouseAdNetwork network({});
    AdListener l;
    network.initialize("1234567", true, &l);
    network.advance(0.02);
    network.show("interstitial", &l);
    // AdListener has three listener bases, and the cast names the one that show was given. The
    // request is still waiting for its first advance here, so forgetting it must also keep the ad
    // from appearing.
    network.forget(static_cast<ads::ShowListener*>(&l));
    network.advance(10);
    EXPECT_FALSE(network.shown());
    EXPECT_EQ(l.log, std::vector<std::string>{"ready"});
}

TEST(LocalLeaderboard, TheBestScoreIsKeptAcrossTwoRunsOnOneSaveFolder) {
    TempFolder dir("leaderboard");
    const fs::path file = dir.path / "games.sqlite";
    {
        games::LocalGamesService run1(file, "Player");
        std::vector<bool> answers;
        // Comes before authenticate, so 700 has to be refused and must not turn up on the board
        // later.
        run1.reportScore(700, "best", [&](bool ok) { answers.push_back(ok); });
        run1.authenticate(nullptr);
        run1.reportScore(500, "best", [&](bool ok) { answers.push_back(ok); });
        run1.reportScore(300, "best", [&](bool ok) { answers.push_back(ok); });
        // Checked straight after the calls, so each report has to be answered without any further
        // step by the caller.
        EXPECT_EQ(answers, (std::vector<bool>{false, true, true})) << "signed out reports fail";
        // Two scores were accepted but the player has one row, which keeps the better 500 when 300
        // follows it.
        ASSERT_EQ(run1.leaderboard("best").size(), 1u);
        EXPECT_EQ(run1.leaderboard("best")[0].score, 500);
        run1.reportProgress("RateGame", 100.0);
    }
    // The board can be read before anyone signs in; in this test only reporting waits for
    // authenticate.
    games::LocalGamesService run2(file, "Player");
    ASSERT_EQ(run2.leaderboard("best").size(), 1u);
    EXPECT_EQ(run2.leaderboard("best")[0].score, 500);
    run2.authenticate(nullptr);
    // The first score of this run, yet lower than the stored one. If the best were tracked per
    // run, 200 would replace 500 here. The null callback shows that the answer is optional.
    run2.reportScore(200, "best", nullptr);
    EXPECT_EQ(run2.leaderboard("best")[0].score, 500);
    run2.reportScore(800, "best", nullptr);
    EXPECT_EQ(run2.leaderboard("best")[0].score, 800);
    EXPECT_TRUE(run2.leaderboard("other").empty());
    ASSERT_EQ(run2.achievements().size(), 1u);
    EXPECT_TRUE(run2.achievements()[0].unlocked);
}

TEST(LocalLeaderboard, AFileThatIsNotADatabaseLeavesTheScoresInMemory) {
    TempFolder dir("leaderboard_bad");
    const fs::path file = dir.path / "games.sqlite";
    std::ofstream(file) << "this is not a database, it is a long enough line of text to tell";
    games::LocalGamesService games(file, "Player");
    games.authenticate(nullptr);
    bool ok = false;
    games.reportScore(42, "best", [&](bool b) { ok = b; });
    // Success means that the score counts for this run, not that it reached the file.
    EXPECT_TRUE(ok);
    ASSERT_EQ(games.leaderboard("best").size(), 1u);
    EXPECT_EQ(games.leaderboard("best")[0].score, 42);
}

TEST(UrlOpener, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Row {
        const char* url;
        bool opened;
    };
    const Row rows[] = {
        {"", false},
        {"http://", false},
        {"ftp://example.org/game", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org/rate", false},
        {"https://example.org/a b", false},
        {"https://example.org/rate\n--flag", false},
        {"HTTPS://example.org/rate", false},
        {"http://example.org/rate", true},
        {"https://example.org/rate?id=fletchmoor", true},
    };
    for (const Row& r : rows) {
        // A new opener for each row, so its list holds either this address or nothing.
        RecordingUrlOpener opener;
        EXPECT_EQ(opener.open(r.url), r.opened) << '"' << r.url << '"';
        EXPECT_EQ(opener.opened.size(), r.opened ? 1u : 0u) << '"' << r.url << '"';
    }
}

TEST(LocalReminders, ADueReminderIsShownOnceWhileRunningAndOnTheNextStartIfItWasMissed) {
    TempFolder dir("reminders");
    const fs::path file = dir.path / "reminders.json";
    const LocalTime t0 = *makeLocalTime(2026, 12, 23, 10);
    // Converted to Ticks so that hour / 2 is thirty minutes; halving std::chrono::hours(1) itself
    // would round down to zero.
    const auto hour = std::chrono::duration_cast<Ticks>(std::chrono::hours(1));
    RecordingNotifier notifier;
    {
        LocalReminders running(file, notifier);
        running.schedule({"Fletchmoor", "A chest", t0 + hour, "anp_star2"});
        running.schedule({"Fletchmoor", "Another chest", t0 + 3 * hour, "anp_star2"});
        running.poll(t0 + hour / 2);
        EXPECT_TRUE(notifier.shown.empty());
        // The due time itself already counts as due. The next poll, an hour later, must not show
        // the same reminder again.
        running.poll(t0 + hour);
        running.poll(t0 + hour * 2);
        EXPECT_EQ(notifier.shown, std::vector<std::string>{"Fletchmoor: A chest"});
    }
    {
        // The first instance is gone, so the reminder for hour three arrives through the file.
        // Asking at hour two must leave it there for the next start.
        LocalReminders early(file, notifier);
        EXPECT_TRUE(early.takeMissed(t0 + hour * 2).empty()) << "not due yet";
    }
    // At hour five the second reminder is two hours late. The first was shown while running and
    // must not come back as missed.
    LocalReminders later(file, notifier);
    auto missed = later.takeMissed(t0 + hour * 5);
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0].message, "Another chest");
    EXPECT_EQ(missed[0].due, t0 + 3 * hour);
    LocalReminders after(file, notifier);
    EXPECT_TRUE(after.takeMissed(t0 + hour * 5).empty()) << "a missed reminder is told once";
    // The missed reminder was handed to the caller and not to the notifier, so its count stays at
    // one.
    EXPECT_EQ(notifier.shown.size(), 1u);
}

TEST(LocalReminders, AnUnreadableFileCountsAsNoReminders) {
    TempFolder dir("reminders_bad");
    const fs::path file = dir.path / "reminders.json";
    // The stray word after the array makes the whole text invalid JSON.
    std::ofstream(file) << R"([{"title": "x", "due": "tomorrow"}, 3, "text"] trailing)";
    RecordingNotifier notifier;
    LocalReminders reminders(file, notifier);
    EXPECT_TRUE(reminders.pending().empty());
    // Valid JSON this time, but with no usable entry: one has a word where its time belongs, the
    // other is a bare number.
    std::ofstream(file, std::ios::trunc) << R"([{"title": "x", "due": "tomorrow"}, 3])";
    LocalReminders partial(file, notifier);
    EXPECT_TRUE(partial.pending().empty());
}

TEST(JsonLinesAnalytics, AnEventWithValuesKeepsThemAfterItsName) {
    TempFolder dir("analytics_values");
    const fs::path file = dir.path / "analytics.jsonl";
    // This clock stands at the given time, which makes the timestamp in the expected line exact.
    ManualClock clock(*makeLocalTime(2026, 12, 23, 10));
    {
        // The inner scope destroys the sink before the file is read, so nothing can still be
        // waiting to be written.
        JsonLinesAnalytics sink(file, clock);
        sink.postWithParameters("Loaded level:", {{"id", "3"}, {"stage", "The old range"}});
        sink.post("Rate app clicked");
    }
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // The first line is compared as text, which fixes the order of its fields. The second is
    // parsed, because only its name matters here.
    EXPECT_EQ(first, R"({"time":"2026-12-23T10:00:00","event":"Loaded level:","parameters":)"
                     R"({"id":"3","stage":"The old range"}})");
    EXPECT_EQ(nlohmann::json::parse(second, nullptr, false).value("event", ""), "Rate app clicked");
}

}  // namespace
}  // namespace fm::platform
