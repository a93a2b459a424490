/*
 * Runs a level's opening panel and its countdown, and asks the session to end when time or arrows
 * run out. start hooks up to the session and shows the limit; StartCountDown then runs
 * startingTimer, which hands over to timer, and that ticks once a second until Finish. timer_
 * holds the running sequence, which is how Pause knows whether there is anything for Resume to
 * bring back. over_ is set by Finish or by the session's end and is never cleared here, so it bars
 * any later timer.
 */
#include "gameplay/CountDown.h"

#include "base/log.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/LevelParameters.h"
#include "world/SoundManager.h"

#include <fmt/format.h>

#include <utility>

namespace fm {

namespace {
void play(eng::World& world, const eng::AssetRef<eng::AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::of(world)) sound->playAudioClipOneShot(clip);
}
}  // namespace

std::string CountDown::timeText(int m, int s) {
    return fmt::format("Time {:02}:{:02}", m, s);
}

// 0 stands for no time limit, also when the scene has no LevelParameters.
int CountDown::timeLimit() const {
    LevelParameters* p = LevelParameters::instance(world());
    return p ? p->m_timeInSeconds : 0;
}

void CountDown::start() {
    if (!levelController) levelController = world().findObjectOfType<ArcherLevelController>();
    if (ArcherLevelController* session = levelController.get()) {
        session->m_noMoreArrows.addListener(*this, [this] { FinishNoMoreArrows(); });
        session->addObserver(this);
    } else {
        eng::log::warn(
            "{}: the scene has no ArcherLevelController; the countdown and the last "
            "arrow cannot end the level",
            name());
    }
    // A limit of 75 gives 1 minute and 15 seconds. Without a limit the method returns before
    // autoStart is looked at.
    int t = timeLimit();
    if (t <= 0) {
        if (eng::GameObject* panel = timerPanel.get()) panel->setActive(false);
        return;
    }
    minutes = t / 60;
    seconds = t % 60;
    showTime();
    if (autoStart) StartCountDown();
}

void CountDown::onDestroy() {
    // Pairs with addObserver in start, so the session does not keep a pointer to a destroyed
    // countdown.
    if (ArcherLevelController* session = levelController.get()) session->removeObserver(this);
}

// An empty arg also differs from the text, so it is ignored like any other message.
void CountDown::UpdateFromChange(const std::optional<std::string>& arg) {
    if (arg != "sessionFinished") return;
    over_ = true;
    Pause();
}

void CountDown::showTime() {
    if (eng::Text* text = timerDisplay.get()) text->setText(timeText(minutes, seconds));
}

void CountDown::StartCountDown() {
    startSequence(startingTimer());
}

eng::Sequence CountDown::startingTimer() {
    // The references are read again after each wait because the objects may have gone in the
    // meantime; showEndPanel, for one, schedules this panel's destruction.
    if (eng::GameObject* panel = readyPanel.get()) {
        panel->setActive(true);
        co_await eng::Wait::seconds(1);
        if (eng::Text* text = readyText.get()) text->setText(traduction(world(), "Go") + "!");
        co_await eng::Wait::seconds(1);
        if (eng::GameObject* still = readyPanel.get()) still->setActive(false);
    }
    // The session can end during the two seconds of waiting, so over_ is checked here before a
    // timer is started.
    if (timeLimit() > 0 && !over_) timer_ = startSequence(timer());
}

eng::Sequence CountDown::timer() {
    // The first step only checks for the end: a resumed timer loses the second in progress.
    for (bool first = true;; first = false) {
        if (!first) tick();
        // Checked right after the tick, so 00:01 turns to 00:00 and finishes in the same step,
        // with no extra second at zero.
        if (seconds <= 0 && minutes <= 0) {
            timer_ = {};  // ending by itself: Finish must not stop the running sequence
            Finish();
            co_return;
        }
        co_await eng::Wait::seconds(1);
    }
}

void CountDown::tick() {
    // Borrows from the minutes: 1:00 becomes 0:59. timer has already ruled out 0:00, so minutes
    // cannot go below zero here.
    if (seconds <= 0) {
        minutes -= 1;
        seconds = 59;
    } else {
        // These tests see the value before it is lowered: with the default of 15, the colour
        // changes on the step that brings the display to 00:14.
        if (minutes == 0 && seconds <= secondsBeforeAlmostFinished) {
            eng::Text* text = timerDisplay.get();
            if (text && text->color != almostFinish) text->color = almostFinish;
            if (seconds == 11 || seconds == 16 || seconds <= 5) {
                play(world(), alertSound);
                bipSoundCount = bitFrequenceSec;
            }
        }
        seconds -= 1;
    }
    showTime();
}

void CountDown::Pause() {
    // A second pause (the pause panel swapped for the retry panel) keeps what the first saw.
    pausedWhileRunning_ = pausedWhileRunning_ || bool(timer_);
    stopTimer();
}

void CountDown::stopTimer() {
    stopSequence(timer_);
    // Pause reads timer_ as "running", so the handle must be emptied once the sequence is stopped.
    timer_ = {};
}

// Reading the flag also clears it, so a second Resume without a new Pause does nothing.
void CountDown::Resume() {
    // A pause before the timer began (during ready/go), after it ended, or in a level without
    // a time limit has no timer to bring back; starting one would count twice or end the level.
    // Once the session or the time is over the timer never runs again.
    if (!std::exchange(pausedWhileRunning_, false) || over_) return;
    stopSequence(timer_);
    timer_ = startSequence(timer());
}

void CountDown::showEndPanel(const std::string& key) {
    eng::GameObject* panel = readyPanel.get();
    if (!panel) return;
    if (eng::Text* text = readyText.get()) {
        text->color = almostFinish;
        text->setText(traduction(world(), key) + "!");
    }
    panel->setActive(true);
    // The delay of 2 outlasts the 1.7 after which the session is asked to finish.
    world().destroy(*panel, 2);
}

void CountDown::Finish() {
    // Lets the ending run only once, whether timer or an outside caller gets here first.
    if (over_) return;
    over_ = true;
    showEndPanel("Time Out");
    play(world(), timeoutSound);
    // Matters when Finish is called from outside while the timer runs; timer itself has already
    // emptied the handle.
    stopTimer();
    pausedWhileRunning_ = false;
    if (ArcherLevelController* session = levelController.get()) session->SessionFinishedAfter(1.7f);
}

// Leaves the timer and over_ alone; the countdown stops when "sessionFinished" reaches
// UpdateFromChange.
void CountDown::FinishNoMoreArrows() {
    showEndPanel("No more arrows");
    if (ArcherLevelController* session = levelController.get()) session->SessionFinishedAfter(1.7f);
}

void CountDown::describe(eng::TypeInfo<CountDown>& t) {
    t.field("timerPanel", &CountDown::timerPanel)
        .field("timerDisplay", &CountDown::timerDisplay)
        .field("minutes", &CountDown::minutes)
        .field("seconds", &CountDown::seconds)
        .field("almostFinish", &CountDown::almostFinish)
        .field("secondsBeforeAlmostFinished", &CountDown::secondsBeforeAlmostFinished)
        .field("bitFrequenceSec", &CountDown::bitFrequenceSec)
        .field("alertSound", &CountDown::alertSound)
        .field("timeoutSound", &CountDown::timeoutSound)
        .field("readyPanel", &CountDown::readyPanel)
        .field("readyText", &CountDown::readyText)
        .field("autoStart", &CountDown::autoStart)
        .field("levelController", &CountDown::levelController)
        .method("StartCountDown", &CountDown::StartCountDown)
        .method("Pause", &CountDown::Pause)
        .method("Resume", &CountDown::Resume)
        .method("Finish", &CountDown::Finish)
        .method("FinishNoMoreArrows", &CountDown::FinishNoMoreArrows);
}

}  // namespace fm
