/*
 * Turns a scene start, event or direct call into a load request to ScenesManager. start and both
 * LoadScene overloads wait through invoke, then run LoadingScene, which picks level or main scene;
 * LoadSceneWithoutDelay runs it directly and ReloadThisScene bypasses it. The manager is looked up
 * at load time, and without one a warning is logged and nothing loads.
 */
#include "core/CallLoadScene.h"

#include "base/log.h"
#include "core/ManagersRefs.h"
#include "core/ScenesManager.h"
#include "core/TimerManager.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"

namespace fm {

ScenesManager* CallLoadScene::scenes() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    ScenesManager* s = refs ? refs->scenesManager.get() : nullptr;
    if (!s) eng::log::warn("{}: CallLoadScene: no scenes manager is loaded; nothing loads", name());
    return s;
}

void CallLoadScene::start() {
    if (onStart) LoadScene();
}

void CallLoadScene::LoadingScene() {
    ScenesManager* s = scenes();
    if (!s) return;
    if (!mainScene) {
        s->LoadLevel(sceneId);
        return;
    }
    ManagersRefs* refs = ManagersRefs::instance(world());
    // Level loads have returned above without starting the timer. A missing timer manager is
    // passed over and the load goes on.
    if (TimerManager* timer = refs ? refs->timerManager.get() : nullptr) timer->StartTimer();
    if (loadAdditive)
        s->LoadMainSceneAdditive();
    else
        s->LoadMainScene();
}

void CallLoadScene::LoadScene() {
    // The fields are read when the delay ends, so a sceneId changed meanwhile is the one loaded.
    invoke("LoadingScene", delayAndroid, [this] { LoadingScene(); });
}

void CallLoadScene::LoadScene(int sceneId_p) {
    // The id stays stored for later loads, and is ignored while mainScene is set.
    sceneId = sceneId_p;
    LoadScene();
}

void CallLoadScene::LoadSceneWithoutDelay() {
    eng::Time::setTimeScale(1);
    LoadingScene();
}

void CallLoadScene::ReloadThisScene(int thisLevelId) {
    if (ScenesManager* s = scenes()) s->LoadLevel(thisLevelId);
}

void CallLoadScene::describe(eng::TypeInfo<CallLoadScene>& t) {
    // The typed pointers pick one overload each; the bare name would be ambiguous as a template
    // argument.
    void (CallLoadScene::*loadScene)() = &CallLoadScene::LoadScene;
    void (CallLoadScene::*loadSceneId)(int) = &CallLoadScene::LoadScene;
    // Scene events find methods by name alone, so the overload taking an id has its own name.
    t.field("sceneId", &CallLoadScene::sceneId)
        .field("mainScene", &CallLoadScene::mainScene)
        .field("onStart", &CallLoadScene::onStart)
        .field("delay", &CallLoadScene::delay)
        .field("delayAndroid", &CallLoadScene::delayAndroid)
        .field("loadAdditive", &CallLoadScene::loadAdditive)
        .method("LoadingScene", &CallLoadScene::LoadingScene)
        .method("LoadScene", loadScene)
        .method("LoadSceneWithId", loadSceneId)
        .method("LoadSceneWithoutDelay", &CallLoadScene::LoadSceneWithoutDelay)
        .method("ReloadThisScene", &CallLoadScene::ReloadThisScene);
}

}  // namespace fm
