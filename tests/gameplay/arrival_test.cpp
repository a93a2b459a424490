// A level's arrival and the screen fader: when the session starts after the fade, what
// happens to the level's fader, fades held by a paused game, and the session's scene events.
#include "session_world.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/image.h"
#include "engine/uikit/text.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/HitScoreDisplay.h"
#include "gameplay/ScoreDisplay.h"
#include "gameplay/SessionEventReact.h"
#include "ui/ScreenFaderInOut.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// JSON for an opaque black image with its fader. The automatic fade-in is off, so the screen
// changes only when a test or the arriving level asks for it. std::to_string writes 1.5 as
// 1.500000, which is still a valid JSON number.
std::string fader(float duration) {
    return R"({"name": "Fader", "components": {"RectTransform": {}, "Image": {"color": "#000000ff"},
        "ScreenFaderInOut": {"fadeDuration": )" +
           std::to_string(duration) +
           R"(, "blackScreen": "@/Fader:Image", "autoFadeInOnStartup": false}}})";
}

// The text in sc becomes the body of the OnLevelLoadAdditive component, so each caller sets only
// the fields it is about. The fader is always in the level with a 1.5 s fade, whether or not sc
// refers to it.
std::string arrivingLevel(const std::string& sc) {
    std::string extra = R"("OnLevelLoadAdditive": {)" + sc + "}";
    return levelParams(1, 0, 6) + "," + targets(5) + "," + sessionObject(extra) + "," +
           playerWithTestWeapon() + "," + fader(1.5f);
}

TEST(LevelArrival, TheSessionStartsWhenTheFadeInIsOverAndTheLevelsFaderGoesAway) {
    struct Row {
        const char* sc;
        float startsAt;
        bool faderRemoved;
    };
    // With the fader the start comes at 1 + 1.5 = 2.5 s, a delay of 1 s and then the fade. The
    // second row sets the delay to 0.5 s and names no fader, so nothing is added and the level's
    // fader stays.
    const Row rows[] = {{R"("sc": "@/Fader:ScreenFaderInOut")", 2.5f, true},
                        {R"("fadeInDelay": 0.5)", 0.5f, false}};  // unset: a fade of 0 s
    for (const Row& r : rows) {
        SessionWorld s;
        s.loadManagers();
        s.loadLevel(arrivingLevel(r.sc));
        // The reference turns false once its object is destroyed, which is how the removal is seen
        // below.
        eng::Ref<eng::GameObject> faderObject = s.world().find("Fader");
        // For the first row the checks fall at 2.4 s, 2.6 s and 4.7 s: just before the start, just
        // after it, and just past the removal at 4.5 s.
        s.stepSeconds(r.startsAt - 0.1f);
        EXPECT_FALSE(s.session().sessionRunning) << r.sc;
        s.stepSeconds(0.2f);
        EXPECT_TRUE(s.session().sessionRunning) << r.sc;
        s.stepSeconds(4.6f - r.startsAt);  // 1 + 1.5 + 2 s after the arrival
        EXPECT_EQ(!faderObject, r.faderRemoved) << r.sc;
    }
}

TEST(LevelArrival, AnAutoStartTurnedOffWaitsForASceneEvent) {
    SessionWorld s;
    s.loadManagers();
    s.loadLevel(arrivingLevel(R"("autoStartSession": false)"));
    // Well past both start times of the test above, so the session is not merely late.
    s.stepSeconds(5);
    EXPECT_FALSE(s.session().sessionRunning);
}

TEST(ScreenFader, AFadeAskedForWhilePausedStartsOnlyWhenTimeRunsAgain) {
    SessionWorld s;
    s.loadManagers();
    s.loadLevel(fader(0.5f));
    auto* f = s.world().findObjectOfType<ScreenFaderInOut>();
    // A very short fade-in clears the screen within three steps, giving a known alpha of 0 to
    // start from.
    f->FadeIn(0.01f);
    s.step(3);
    eng::Image* black = f->blackScreen.get();
    ASSERT_NE(black, nullptr);
    ASSERT_NEAR(black->fadeAlpha(), 0, 1e-3);
    eng::Time::setTimeScale(0);
    f->FadeOutAfter(1.5f);
    // With the time scale at 0, neither the delay of 1.5 s nor the fade may advance, however many
    // frames run.
    s.step(200);
    EXPECT_NEAR(black->fadeAlpha(), 0, 1e-3);
    eng::Time::setTimeScale(1);
    s.stepSeconds(1.4f);
    EXPECT_NEAR(black->fadeAlpha(), 0, 1e-3);
    // Counted from when time runs again, this is 1.75 s: 0.25 s into a fade of 0.5 s, so alpha is
    // about one half. The next step reaches 2.15 s, past the end at 2 s.
    s.stepSeconds(0.35f);
    EXPECT_GT(black->fadeAlpha(), 0.2f);
    EXPECT_LT(black->fadeAlpha(), 0.8f);
    s.stepSeconds(0.4f);
    EXPECT_NEAR(black->fadeAlpha(), 1, 1e-3);
}

TEST(SessionEvents, StartAndEndOfTheSessionRunTheirSceneEvents) {
    SessionWorld s;
    s.loadManagers();
    s.loadLevel(levelParams(1, 0, 6) + "," + targets(1) + "," + sessionObject() + "," +
                playerWithTestWeapon() + R"(,
        {"name": "Started", "active": false}, {"name": "Ended", "active": false},
        {"name": "React", "components": {"SessionEventReact": {
           "SessionStartEvent": [{"target": "@/Started", "method": "SetActive", "argument": true}],
           "OnDestroyEvent": [{"target": "@/Ended", "method": "SetActive", "argument": true}]}}})");
    s.step();
    auto* react = s.world().findObjectOfType<SessionEventReact>();
    ASSERT_NE(react, nullptr);
    // Both objects start inactive, and are taken from the event entries themselves, which also
    // shows that the targets were resolved.
    eng::GameObject* started = react->SessionStartEvent.entries()[0].object.get();
    eng::GameObject* ended = react->OnDestroyEvent.entries()[0].object.get();
    // Started by hand and checked without a step in between, so the event has to run inside the
    // call.
    s.session().StartSession();
    EXPECT_TRUE(started->activeSelf());
    EXPECT_FALSE(ended->activeSelf());
    // The level has one target, and this single point ends the session. The event named
    // OnDestroyEvent runs at that end, again inside the call.
    s.session().AddPoints(1);
    EXPECT_TRUE(ended->activeSelf());
}

TEST(ScoreWidget, ShowsTheTotalAndAGainEffectHalfASecondAfterStarsAreWon) {
    SessionWorld s;
    s.loadManagers();
    // The template is added before the level loads, because the widget refers to it by the name
    // "Gain".
    s.cw.tw.addTemplate("Gain", R"({"name": "Gain", "components": {"Text": {},
        "HitScoreDisplay": {"text": "@:Text"}}})");
    s.loadLevel(R"({"name": "Score", "components": {"RectTransform": {}, "Text": {},
        "ScoreDisplay": {"scoreDisplay": "@/Score:Text", "starsEffect": "@/Sparkle",
                         "starsGainedDisplay": "Gain"}}},
      {"name": "Sparkle", "active": false})");
    auto* widget = s.world().findObjectOfType<ScoreDisplay>();
    eng::GameObject* sparkle = widget->starsEffect.get();
    s.stepSeconds(0.6f);
    EXPECT_EQ(widget->scoreDisplay->text, std::to_string(s.cw.game().globalScore));
    // The score before the gain is kept, so the checks hold whatever total the game started with.
    int before = s.cw.game().globalScore;
    s.cw.game().AddPointsScore(3);
    // The total changes during the call, while the star effect and the gain text wait for the half
    // second.
    EXPECT_EQ(widget->scoreDisplay->text, std::to_string(before + 3));
    EXPECT_FALSE(sparkle->activeSelf());
    s.stepSeconds(0.6f);
    EXPECT_TRUE(sparkle->activeSelf());
    // The gain text is looked up below the widget, where it is expected to appear from the
    // template.
    auto* gain = widget->gameObject().getComponentInChildren<HitScoreDisplay>();
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->text->text, "+3");
    // By now the gain has been shown and reset to 0, so the same stars are not announced twice.
    EXPECT_EQ(s.cw.game().lastScoreDelta, 0);
    s.stepSeconds(3);
    EXPECT_FALSE(sparkle->activeSelf());
}

}  // namespace
}  // namespace fm::test
