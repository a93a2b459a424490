#include "app/autoplay_round.h"

#include "base/log.h"
#include "core/GameStage.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/ui_dump.h"
#include "engine/uikit/ui_script_click.h"
#include "engine/uikit/ui_system.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/LevelParameters.h"
#include "gameplay/LevelReport.h"
#include "menus/LevelItemController.h"
#include "menus/PlayMenuController.h"
#include "platform/device/memory_use.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace fm {

namespace {
// Under the level rig, wherever the rig sits (it rides the cart in the mine).
const std::string kResultButtons = "Dialogs/Result/ResultDialog/Containing/Buttons/";
const std::string kPlay = "MenuCanvas/MainButtons/Play";
// What the main menu may ask or tell on arrival (rate the game, a notice): a player answers no
// or acknowledges it to get to Play.
const char* const kMenuBoxAnswers[] = {"MenuCanvas/YesNoBox/Panel/Box/Buttons/ButtonNo",
                                       "MenuCanvas/OkBox/Panel/Box/Buttons/ButtonOk"};
constexpr double kPollEvery = 0.1;  // seconds between looks at the interface
// A player looks before clicking: panels that open with the step have finished moving.
constexpr double kSettle = 0.6;
// Longer than any step of the flow takes (a level's load, a level): the round is stuck.
constexpr double kUiStepLimit = 60;
constexpr double kLevelLimit = 900;
// Tries of a level whose result does not open the next one before going back to the menu for
// another level, as a player who is stuck does.
constexpr int kTriesBeforeMenu = 3;

const SimpleLevel* levelWithId(const ScenesManager& scenes, int id) {
    for (const SimpleLevel& level : scenes.levels)
        if (level.SceneID == id) return &level;
    return nullptr;
}

class AutoplayRound final : public LevelReportSink {
public:
    AutoplayRound(eng::World& world, AutoplayRoundOptions options)
        : world_(world), options_(std::move(options)) {}

    void report(const LevelReport& r) override;
    void pollInput() override;

private:
    /// Where the round is: each step waits for its button to be clickable, then clicks it.
    enum class Step { Start, Playing, Result, MainMenu, Selection };
    void moveTo(Step step);
    void printMemory() const;
    void onResult();
    void onMainMenu();
    void onSelection();
    /// Clicks the button when it can be clicked now; else keeps why not for the stuck report.
    bool click(const std::string& path);
    bool click(eng::Button& button);
    bool clickable(const std::string& path);
    void checkStuck();

    eng::World& world_;
    AutoplayRoundOptions options_;
    Step step_ = Step::Start;
    bool levelSeen_ = false;  // the level clicked for has started
    int played_ = 0;
    int lastLevel_ = 0;
    int tries_ = 0;  // results of lastLevel_ in a row
    int target_ = 0;
    double stepStart_ = 0;
    double nextPoll_ = kSettle;
    std::string blocked_;
};

void AutoplayRound::report(const LevelReport& r) {
    ++played_;
    std::fputs((toJson(r, played_) + "\n").c_str(), stdout);
    const auto& at = options_.memoryAt;
    if (std::find(at.begin(), at.end(), played_) != at.end()) printMemory();
    std::fflush(stdout);
    tries_ = r.levelId == lastLevel_ ? tries_ + 1 : 1;
    lastLevel_ = r.levelId;
    if (played_ >= options_.levels) {
        world_.quit();
        return;
    }
    moveTo(Step::Result);
}

void AutoplayRound::printMemory() const {
    if (auto use = platform::memoryUse())
        std::printf("{\"played\":%d,\"rssKiB\":%lld,\"peakRssKiB\":%lld}\n", played_,
                    static_cast<long long>(use->currentKiB), static_cast<long long>(use->peakKiB));
    else
        eng::log::warn("autoplay: the system does not tell this process's memory use");
}

void AutoplayRound::moveTo(Step step) {
    step_ = step;
    stepStart_ = eng::Time::unscaledTime();
    nextPoll_ = stepStart_ + kSettle;
    levelSeen_ = false;
    blocked_.clear();
}

void AutoplayRound::pollInput() {
    const double now = eng::Time::unscaledTime();
    if (now < nextPoll_) return;
    nextPoll_ = now + kPollEvery;
    switch (step_) {
        case Step::Start:
            // The run begins in a level (--scene) or in the main menu.
            if (world_.findObjectOfType<ArcherLevelController>())
                moveTo(Step::Playing);
            else
                onMainMenu();
            break;
        case Step::Playing:
            if (!levelSeen_)
                if (auto* session = world_.findObjectOfType<ArcherLevelController>())
                    levelSeen_ = session->sessionRunning;
            break;
        case Step::Result:
            onResult();
            break;
        case Step::MainMenu:
            onMainMenu();
            break;
        case Step::Selection:
            onSelection();
            break;
    }
    checkStuck();
}

void AutoplayRound::onResult() {
    // The dialog's buttons turn usable together once the experience is paid.
    const LevelParameters* rig = world_.findObjectOfType<LevelParameters>();
    const std::string buttons =
        (rig ? eng::uiPath(rig->gameObject()) : "Level") + "/" + kResultButtons;
    if (!clickable(buttons + "ButtonMenu")) return;
    ScenesManager* scenes = scenesOf(world_);
    const bool nextOpen = clickable(buttons + "ButtonNext");
    if ((scenes && endsStage(*scenes, lastLevel_)) || (!nextOpen && tries_ >= kTriesBeforeMenu)) {
        if (click(buttons + "ButtonMenu")) moveTo(Step::MainMenu);
        return;
    }
    if (click(buttons + (nextOpen ? "ButtonNext" : "ButtonReplay"))) moveTo(Step::Playing);
}

void AutoplayRound::onMainMenu() {
    if (!click(kPlay)) {
        const std::string why = blocked_;
        for (const char* answer : kMenuBoxAnswers)
            if (click(answer)) return moveTo(step_);  // again, once the box has gone
        blocked_ = why;
        return;
    }
    ScenesManager* scenes = scenesOf(world_);
    target_ = scenes ? nextLevelToPlay(*scenes, lastLevel_) : 0;
    moveTo(Step::Selection);
}

void AutoplayRound::onSelection() {
    auto* menu = world_.findObjectOfType<PlayMenuController>();
    if (!menu || menu->isSliding()) return;
    int page = -1;
    for (int i = 0; i < menu->stageCount(); ++i)
        if (menu->_stages[i]._fromId <= target_ && target_ <= menu->_stages[i]._toId) page = i;
    if (page < 0) {
        blocked_ = "no page of the level selection shows level " + std::to_string(target_);
        return;
    }
    if (page != menu->currentStage) {
        eng::Button* turn =
            (page > menu->currentStage ? menu->_nextButton : menu->_previousButton).get();
        if (turn) click(*turn);
        return;
    }
    for (LevelItemController* row : world_.findObjectsOfType<LevelItemController>()) {
        const SimpleLevel* level = row->level();
        auto* button = row->getComponent<eng::Button>();
        if (!level || level->SceneID != target_ || !button) continue;
        if (click(*button)) moveTo(Step::Playing);
        return;
    }
    blocked_ = "no row of level " + std::to_string(target_) + " in the level selection";
}

bool AutoplayRound::clickable(const std::string& path) {
    auto* ui = world_.subsystem<eng::UiSystem>();
    if (!ui) return false;
    eng::ClickTarget target = eng::findClickTarget(*ui, path);
    if (!target.button) blocked_ = target.problem;
    return target.button;
}

bool AutoplayRound::click(const std::string& path) {
    auto* clicks = world_.subsystem<eng::ScriptedClicks>();
    return clicks && clickable(path) && clicks->click(path);
}

bool AutoplayRound::click(eng::Button& button) {
    auto* ui = world_.subsystem<eng::UiSystem>();
    auto* clicks = world_.subsystem<eng::ScriptedClicks>();
    if (!ui || !clicks) return false;
    eng::ClickTarget target = eng::findClickTarget(*ui, button);
    if (!target.button) {
        blocked_ = target.problem;
        return false;
    }
    return clicks->click(button);
}

void AutoplayRound::checkStuck() {
    const double limit = step_ == Step::Playing && levelSeen_ ? kLevelLimit : kUiStepLimit;
    if (eng::Time::unscaledTime() - stepStart_ < limit) return;
    static constexpr const char* kNames[] = {"start", "level", "result dialog", "main menu",
                                             "level selection"};
    eng::log::error("autoplay: stuck for {:.0f} s at the {} after {} levels{}{}; the run ends",
                    limit, kNames[int(step_)], played_, blocked_.empty() ? "" : ": ", blocked_);
    world_.quit();
}
}  // namespace

std::string levelCountProblem(const std::string& text) {
    int n = 0;
    const char* end = text.data() + text.size();
    auto [rest, ec] = std::from_chars(text.data(), end, n);
    if (ec == std::errc() && rest == end && !text.empty() && n >= 1) return {};
    return "expected a whole number of levels from 1 up, got \"" + text + "\"";
}

int nextLevelToPlay(const ScenesManager& scenes, int lastLevel) {
    const auto& levels = scenes.levels;
    auto after = std::find_if(levels.begin(), levels.end(),
                              [lastLevel](const SimpleLevel& l) { return l.SceneID == lastLevel; });
    after = after == levels.end() ? levels.begin() : after + 1;
    auto open =
        std::find_if(after, levels.end(), [](const SimpleLevel& l) { return l.isUnlocked; });
    if (open != levels.end()) return open->SceneID;
    return levels.empty() ? 0 : levels.front().SceneID;
}

bool endsStage(const ScenesManager& scenes, int level) {
    return level % GameStage::LevelsPerStage == 0 || !levelWithId(scenes, level + 1);
}

void addAutoplayRound(eng::World& world, AutoplayRoundOptions options) {
    if (world.subsystem<LevelReportSink>()) return;
    world.addSubsystem(std::make_unique<AutoplayRound>(world, std::move(options)));
}

}  // namespace fm
