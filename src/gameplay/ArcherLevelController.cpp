/*
 * Runs one archery session from its start to the choice of the next scene. Points raise m_points
 * until the target count is reached, SessionFinished() then closes the session and schedules
 * ShowResultPanel(), which rates the result, plays the ending, pays the coins, reports and fills
 * the panel. StartSession() has to come first, since SessionFinished() does nothing unless
 * sessionRunning is set. The three menu actions may first be held back by an interstitial ad, in
 * which case InterstitialAdFinished() calls them again by their stored name.
 */
#include "gameplay/ArcherLevelController.h"

#include "base/log.h"
#include "core/CallLoadScene.h"
#include "core/GameManager.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/animation/animator.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "gameplay/CalculateScore.h"
#include "gameplay/FL_LevelResultController.h"
#include "gameplay/HashID.h"
#include "gameplay/HeadRotation.h"
#include "gameplay/LevelParameters.h"
#include "gameplay/LevelReport.h"
#include "gameplay/PlayerController.h"
#include "gameplay/SetScore.h"
#include "gameplay/WeaponManager.h"
#include "services/InterstitialAdsEvent.h"
#include "ui/ScreenFaderInOut.h"
#include "world/SoundManager.h"

namespace fm {

namespace {
LevelParameters* params(eng::World& w) {
    return LevelParameters::instance(w);
}
}  // namespace

void ArcherLevelController::start() {
    // References already set are kept; only empty ones are looked up on this object. The fm:: is
    // needed because the member function SetScore hides the class name here.
    if (!scoreSetter) scoreSetter = getComponent<fm::SetScore>();
    if (!sceneLoader) sceneLoader = getComponent<CallLoadScene>();
    LevelParameters* p = params(world());
    if (!p)
        eng::log::warn("{}: the scene has no LevelParameters; the level has id 0 and no targets",
                       name());
    else if (p->m_numberTargets == 0)
        eng::log::warn(
            "{}: no SimpleTarget under the object tagged \"TargetParent\"; the session "
            "ends at the first point scored",
            name());
    refreshTargetsLine();
}

// Gives 0 without LevelParameters, so callers need no null check of their own.
int ArcherLevelController::numberTargets() const {
    LevelParameters* p = params(world());
    return p ? p->m_numberTargets : 0;
}

void ArcherLevelController::refreshTargetsLine() {
    eng::Text* line = m_scoreDisplayNotVR.get();
    if (!line) return;
    line->setText(traduction(world(), "Targets hit : ") + std::to_string(m_points) + " / " +
                  std::to_string(numberTargets()));
}

void ArcherLevelController::StartSession() {
    sessionRunning = true;
    notifyAll("sessionStart");
}

// With 5 targets, going from 4 to 5 points ends the session. Later points still count and call
// SessionFinished() again, but its sessionRunning test stops them there.
void ArcherLevelController::AddPoints(int points_p) {
    m_points += points_p;
    refreshTargetsLine();
    if (m_points >= numberTargets()) SessionFinished();
}

void ArcherLevelController::RemovePoints(int points_p) {
    // Stops at zero: 2 points minus 3 leaves 0.
    m_points = std::max(0, m_points - points_p);
}

void ArcherLevelController::SessionFinishedAfter(float delay) {
    // The delayed call passes the same sessionRunning test, so it has no effect if the session has
    // ended in the meantime.
    invoke("SessionFinished", delay, [this] { SessionFinished(); });
}

// Prefers the player registered in HashID and searches the World only when that reference is
// empty. Returns null when there is no player, so callers must check.
WeaponManager* ArcherLevelController::currentWeapon() const {
    PlayerController* pc = HashID::instance(world()).playerController.get();
    if (!pc) pc = world().findObjectOfType<PlayerController>();
    return pc ? pc->getCurrentWeaponManager() : nullptr;
}

// The sessionRunning test lets a session end once, however many of the last point, a delayed call
// or a bound method ask for it. Without it the result panel would be scheduled, and the coins
// paid, more than once.
void ArcherLevelController::SessionFinished() {
    if (!sessionRunning) return;
    if (ScreenFaderInOut* fader = screenFader.get()) {
        fader->FadeOutAfter(1.5f);
        // Uses the same delay of 2 as ShowResultPanel below, so the camera move and the panel
        // coincide with the start of the fade in.
        fader->FadeInAfter(2);
    }
    if (WeaponManager* weapon = currentWeapon()) weapon->LeftFireUp();
    notifyAll("sessionFinished");
    invoke("ShowResultPanel", 2, [this] { ShowResultPanel(); });
    sessionRunning = false;
}

// Adds the coins on each call, so it relies on SessionFinished() to schedule it once per session.
// Each helper object is optional: without a weapon the shot count is 0, and without a
// CalculateScore the stars are 0, which also selects the losing ending.
void ArcherLevelController::ShowResultPanel() {
    WeaponManager* weapon = currentWeapon();
    int shots = weapon ? weapon->getWeaponShotCount() : 0;
    CalculateScore* rule = getComponent<CalculateScore>();
    if (!rule) eng::log::warn("{}: no CalculateScore on the session object; 0 stars", name());
    int stars = rule ? rule->Calculate(shots, numberTargets(), m_points) : 0;
    if (fm::SetScore* setter = scoreSetter.get()) {
        setter->score = stars;
        setter->ValidateScore();
    }
    playEndAnimation(stars);
    if (m_winCardboardPosition) moveCameraToWinPosition();
    if (GameManager* gm = gameManagerOf(world())) gm->AddCoins(m_coinsGained);
    report(stars, shots);
    if (FL_LevelResultController* result = m_NotVRlevelResultDisplay.get()) {
        LevelParameters* p = params(world());
        result->ShowLevelResults(
            levelName(), stars, m_coinsGained,
            std::to_string(m_points) + " / " + std::to_string(numberTargets()),
            std::to_string(shots) + " / " + std::to_string(p ? p->m_maxArrow : 0), m_xpGained);
    }
}

// One star or more counts as a win. A loss sets "Victory" to 1, while a win draws its value from
// range(2, 4), so the animator can tell them apart. The jingle plays at the player, or at this
// object when the rig has no player.
void ArcherLevelController::playEndAnimation(int stars) {
    HashID& rig = HashID::instance(world());
    eng::Animator* animator = rig.playerAnimator.get();
    eng::GameObject* player = rig.player.get();
    SoundManager* sound = SoundManager::of(world());
    eng::Vec3 at = player ? player->transform().position() : transform().position();
    if (stars > 0) {
        if (animator) animator->setInteger("Victory", random().range(2, 4));
        if (sound) sound->playAudioClipOneShot(sound->winJingle, at);
        if (InterstitialAdsEvent* ads = m_interstitialAds.get()) ads->IncrementSessionWon();
    } else {
        if (animator) animator->setInteger("Victory", 1);
        if (sound) sound->playAudioClipOneShot(sound->loseJingle, at);
    }
}

// Changes nothing unless both the camera rig and the win position exist, so the rig is not left
// half moved.
void ArcherLevelController::moveCameraToWinPosition() {
    HashID& rig = HashID::instance(world());
    eng::Transform* cameraRig = rig.cameraNotVR.get();
    eng::Transform* win = m_winCardboardPosition.get();
    if (!cameraRig || !win) return;
    if (eng::Transform* camera = cameraRig->find("Camera"))
        camera->setLocalRotation(eng::math::identity());
    // Removed so that it cannot go on turning the rig after the rotation is reset below.
    if (HeadRotation* head = cameraRig->gameObject().getComponent<HeadRotation>())
        world().destroy(*head);
    if (eng::GameObject* player = rig.player.get()) {
        eng::Vec3 to = win->position() - player->transform().position();
        // Dropping the height keeps the player upright, turning only about the vertical axis.
        to.y = 0;
        // Skips the turn when the player stands within about 0.0001 units of the win position
        // horizontally, because a vector of almost no length gives no direction to look along.
        if (glm::dot(to, to) > 1e-8f) player->transform().setRotation(eng::math::lookRotation(to));
    }
    // Parenting with a zero local offset and no local rotation puts the rig exactly on the win
    // position, facing the way it does, and makes it follow that object.
    cameraRig->setParent(win, false);
    cameraRig->setLocalPosition(eng::Vec3(0));
    cameraRig->setLocalRotation(eng::math::identity());
}

// Empty when the scenes manager, the parameters or the level itself is missing; report() then
// leaves out the brackets. The number shown is the level's SceneID, not the _levelId used to find
// it.
std::string ArcherLevelController::levelName() const {
    ScenesManager* scenes = scenesOf(world());
    LevelParameters* p = params(world());
    const SimpleLevel* level = scenes && p ? scenes->getLevelFromId(p->_levelId) : nullptr;
    if (!level) return {};
    return traduction(world(), "Level") + " " + std::to_string(level->SceneID);
}

// Sends the same result to the game log and, if the World has one, to the LevelReportSink. A
// typical log text is "Level finished (Level 3): 2 stars, 4 / 5 targets, 7 arrows". The values in
// r are positional, so their order must follow the fields of LevelReport.
void ArcherLevelController::report(int stars, int shots) {
    LevelParameters* p = params(world());
    LevelReport r{p ? p->_levelId : 0, stars,     m_points, numberTargets(), shots,
                  m_coinsGained,       m_xpGained};
    std::string levelText = levelName();
    if (GameManager* gm = gameManagerOf(world()))
        gm->Log(name(), "Level finished" + (levelText.empty() ? "" : " (" + levelText + ")") +
                            ": " + std::to_string(stars) + " stars, " + std::to_string(m_points) +
                            " / " + std::to_string(r.targets) + " targets, " +
                            std::to_string(shots) + " arrows");
    if (auto* sink = world().subsystem<LevelReportSink>()) sink->report(r);
}

// Returns true when an ad request was accepted, and the caller must then return without acting.
// The stored name lets InterstitialAdFinished() repeat that call, which passes through here again
// and goes ahead only if the request is refused this time or no ad component is set.
bool ArcherLevelController::gate(const char* methodName) {
    InterstitialAdsEvent* ads = m_interstitialAds.get();
    if (ads && ads->RequestInterstitialAd([this] { InterstitialAdFinished(); })) {
        interstitialMethodName = methodName;
        return true;
    }
    return false;
}

void ArcherLevelController::LoadMainMenu() {
    if (gate("LoadMainMenu")) return;
    // A CallLoadScene takes precedence; the ScenesManager is used only without one, and with
    // neither nothing happens.
    if (CallLoadScene* loader = sceneLoader.get()) {
        loader->LoadScene();
    } else if (ScenesManager* scenes = scenesOf(world())) {
        scenes->LoadMainScene();
    }
}

void ArcherLevelController::ReplayLevel() {
    if (gate("ReplayLevel")) return;
    LevelParameters* p = params(world());
    // Without LevelParameters the id falls back to 0, which is still passed on to the loader.
    int levelId = p ? p->_levelId : 0;
    if (CallLoadScene* loader = sceneLoader.get()) {
        loader->ReloadThisScene(levelId);
    } else if (ScenesManager* scenes = scenesOf(world())) {
        scenes->LoadLevel(levelId);
    }
}

void ArcherLevelController::PlayNextlevel() {
    if (gate("PlayNextlevel")) return;
    ScenesManager* scenes = scenesOf(world());
    LevelParameters* p = params(world());
    if (!scenes || !p) return;
    // Level ids are taken as consecutive: after id 4 this looks for 5. When no such level exists,
    // as after the last one, the call does nothing.
    if (SimpleLevel* next = scenes->getLevelFromId(p->_levelId + 1)) next->UseItem(world());
}

void ArcherLevelController::InterstitialAdFinished() {
    GameManager* gm = gameManagerOf(world());
    if (gm) gm->Log(name(), "Interstitial ads event finished");
    if (interstitialMethodName.empty()) return;
    // Empties the stored name before the action runs, because that action may pass through gate()
    // and store a name again. It also makes a repeated callback stop at the empty test above.
    std::string method = std::exchange(interstitialMethodName, std::string());
    if (gm) gm->Log(name(), "Now invoking method " + method);
    // These texts must match the names passed to gate(); a name without a branch here would be
    // dropped silently.
    if (method == "LoadMainMenu")
        LoadMainMenu();
    else if (method == "ReplayLevel")
        ReplayLevel();
    else if (method == "PlayNextlevel")
        PlayNextlevel();
}

// Shows a given score directly, without CalculateScore and without touching m_points.
void ArcherLevelController::SetScore(int score_p) {
    if (fm::SetScore* setter = scoreSetter.get()) {
        setter->score = score_p;
        setter->ValidateScore();
    }
}

void ArcherLevelController::describe(eng::TypeInfo<ArcherLevelController>& t) {
    t.base<AbstractObservable>()
        .field("m_points", &ArcherLevelController::m_points)
        .field("m_xpGained", &ArcherLevelController::m_xpGained)
        .field("m_coinsGained", &ArcherLevelController::m_coinsGained)
        .field("m_scoreDisplayNotVR", &ArcherLevelController::m_scoreDisplayNotVR)
        .field("m_winCardboardPosition", &ArcherLevelController::m_winCardboardPosition)
        .field("m_NotVRlevelResultDisplay", &ArcherLevelController::m_NotVRlevelResultDisplay)
        .field("m_interstitialAds", &ArcherLevelController::m_interstitialAds)
        .field("screenFader", &ArcherLevelController::screenFader)
        .field("m_noMoreArrows", &ArcherLevelController::m_noMoreArrows)
        .field("scoreSetter", &ArcherLevelController::scoreSetter)
        .field("sceneLoader", &ArcherLevelController::sceneLoader)
        .method("StartSession", &ArcherLevelController::StartSession)
        .method("SessionFinished", &ArcherLevelController::SessionFinished)
        .method("SessionFinishedAfter", &ArcherLevelController::SessionFinishedAfter)
        .method("ShowResultPanel", &ArcherLevelController::ShowResultPanel)
        .method("AddPoints", &ArcherLevelController::AddPoints)
        .method("RemovePoints", &ArcherLevelController::RemovePoints)
        .method("AddXp", &ArcherLevelController::AddXp)
        .method("AddCoins", &ArcherLevelController::AddCoins)
        .method("RegisterTarget", &ArcherLevelController::RegisterTarget)
        .method("LastArrowShot", &ArcherLevelController::LastArrowShot)
        .method("LoadMainMenu", &ArcherLevelController::LoadMainMenu)
        .method("ReplayLevel", &ArcherLevelController::ReplayLevel)
        .method("PlayNextlevel", &ArcherLevelController::PlayNextlevel)
        .method("SetScore", &ArcherLevelController::SetScore);
}

}  // namespace fm
