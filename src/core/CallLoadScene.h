// CallLoadScene: a scene component that starts a level or main-scene load, now or after a delay.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ScenesManager;

/// Buttons, triggers and the level session call it; every load goes through ScenesManager.
class CallLoadScene : public eng::Component {
public:
    /// The level to load.
    int sceneId = 0;
    /// Load the main scene instead of a level.
    bool mainScene = false;
    /// Load when the scene starts.
    bool onStart = false;
    /// Kept for the scene files; not read.
    float delay = 0;
    /// Seconds to wait before loading.
    float delayAndroid = 0;
    /// For the main scene: load at once, without the fade.
    bool loadAdditive = false;

    /// Loads after delayAndroid seconds when onStart is set.
    void start() override;

    /// The main scene (with or without the fade) when mainScene is set, else the level sceneId.
    void LoadingScene();
    /// LoadingScene() after delayAndroid seconds.
    void LoadScene();
    void LoadScene(int sceneId_p);
    /// Ends a pause (time scale 1) and loads at once.
    void LoadSceneWithoutDelay();
    void ReloadThisScene(int thisLevelId);

    static void describe(eng::TypeInfo<CallLoadScene>& t);

private:
    ScenesManager* scenes();
};

}  // namespace fm
