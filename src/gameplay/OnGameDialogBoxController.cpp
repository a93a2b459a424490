#include "gameplay/OnGameDialogBoxController.h"

#include "base/log.h"
#include "core/CallLoadScene.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherAimingController.h"
#include "gameplay/CountDown.h"
#include "gameplay/LevelParameters.h"
#include "ui/CancelButtonController.h"

namespace fm {

namespace {
const char* const kBackButton = "Cancel";  // data/input.json: Escape and the pad's B and Back

bool shown(const eng::Ref<eng::GameObject>& panel) {
    eng::GameObject* go = panel.get();
    return go && go->activeSelf();
}
}  // namespace

void OnGameDialogBoxController::start() {
    if (!virtualJoystick) virtualJoystick = world().findObjectOfType<ArcherAimingController>();
    cancel_.reset(world().findObjectOfType<CancelButtonController>(true));
}

bool OnGameDialogBoxController::backKeyHeld() const {
    const eng::Input* input = world().subsystem<eng::Input>();
    return input && (input->key(eng::Key::Escape) || input->button(kBackButton));
}

bool OnGameDialogBoxController::backKeyTakenByMenus() const {
    CancelButtonController* cancel = cancel_.get();
    return cancel && (cancel->currentDialogBoxFocused || cancel->currentMenuDisplayed);
}

void OnGameDialogBoxController::update() {
    const bool held = backKeyHeld();
    // A back-key controller that arrived with a later additive scene is looked for on a press.
    if (held && !held_ && !cancel_)
        cancel_.reset(world().findObjectOfType<CancelButtonController>(true));
    // The scene's back-key controller closes a focused box or menu first; it may already
    // have done so this frame, so what it held at the end of the last frame counts too.
    if (held && !held_ && !menusHadBackKey_ && !backKeyTakenByMenus()) BackButtonPressed();
    held_ = held;
}

void OnGameDialogBoxController::lateUpdate() {
    menusHadBackKey_ = backKeyTakenByMenus();
}

void OnGameDialogBoxController::onApplicationPause(bool paused) {
    if (paused && !shown(panelBackMainMenu) && !shown(panelRetry)) BackButtonPressed();
}

void OnGameDialogBoxController::onDestroy() {
    if (paused_) eng::Time::setTimeScale(1);
}

void OnGameDialogBoxController::BackButtonPressed() {
    toggle(panelBackMainMenu, panelRetry);
}

void OnGameDialogBoxController::TogglePanelRetry() {
    toggle(panelRetry, panelBackMainMenu);
}

void OnGameDialogBoxController::toggle(const eng::Ref<eng::GameObject>& panel,
                                       const eng::Ref<eng::GameObject>& other) {
    const bool nowShown = !shown(panel);
    if (eng::GameObject* go = panel.get()) go->setActive(nowShown);
    LevelParameters* level = LevelParameters::instance(world());
    if (level && level->m_timeInSeconds > 0 && !timerCount)
        timerCount = world().findObjectOfType<CountDown>();
    if (nowShown)
        if (eng::GameObject* go = other.get()) go->setActive(false);
    freeze(nowShown);
}

void OnGameDialogBoxController::freeze(bool frozen) {
    if (CountDown* countdown = timerCount.get()) {
        if (frozen)
            countdown->Pause();
        else
            countdown->Resume();
    }
    if (ArcherAimingController* aiming = virtualJoystick.get()) aiming->enableControl = !frozen;
    eng::Time::setTimeScale(frozen ? 0 : 1);
    paused_ = frozen;
}

void OnGameDialogBoxController::BackToMainMenu() {
    // The scene's loader goes through the fader and the loading flow; a level without one
    // still gets back to the menu through the scenes manager.
    if (CallLoadScene* loader = world().findObjectOfType<CallLoadScene>())
        loader->LoadScene();
    else if (ScenesManager* scenes = scenesOf(world()))
        scenes->LoadMainScene();
    if (shown(panelBackMainMenu))
        BackButtonPressed();
    else
        freeze(false);
}

void OnGameDialogBoxController::describe(eng::TypeInfo<OnGameDialogBoxController>& t) {
    t.field("panelBackMainMenu", &OnGameDialogBoxController::panelBackMainMenu)
        .field("panelRetry", &OnGameDialogBoxController::panelRetry)
        .field("virtualJoystick", &OnGameDialogBoxController::virtualJoystick)
        .field("timerCount", &OnGameDialogBoxController::timerCount)
        .method("BackButtonPressed", &OnGameDialogBoxController::BackButtonPressed)
        .method("BackToMainMenu", &OnGameDialogBoxController::BackToMainMenu)
        .method("TogglePanelRetry", &OnGameDialogBoxController::TogglePanelRetry);
}

}  // namespace fm
