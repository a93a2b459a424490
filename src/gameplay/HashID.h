// HashID: the scene-wide registry of the player character's object, bones, cameras and
// controllers, plus the UI event system and the flat-screen camera rig.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
class Camera;
class Animator;
}  // namespace eng

namespace fm {

class PlayerController;
class Moving;

/// Each field is taken from the scene when set there and looked up when the registry is
/// created otherwise. The first registry of a scene stays the instance; later ones remove
/// their own object.
class HashID : public eng::Component {
public:
    eng::Ref<eng::GameObject> player;
    eng::Ref<eng::Transform> playerHead;
    eng::Ref<eng::Camera> playerRightCamera;
    eng::Ref<eng::Camera> playerLeftCamera;
    eng::Ref<eng::Transform> playerRightHand;
    eng::Ref<eng::Transform> playerLeftHand;
    eng::Ref<eng::Transform> playerRightArm;
    eng::Ref<eng::Transform> playerLeftArm;
    eng::Ref<eng::Transform> playerBelt;
    eng::Ref<eng::Transform> playerLegs;
    eng::Ref<eng::Transform> playerSpine1;
    eng::Ref<PlayerController> playerController;
    eng::Ref<Moving> playerMovingScript;
    eng::Ref<eng::Animator> playerAnimator;
    eng::Ref<eng::GameObject> eventSystem;
    eng::Ref<eng::Transform> cameraNotVR;

    /// The current registry: the one known, else the scene's, else a new object
    /// "singleton HashID" carrying a fresh registry.
    static HashID& instance(eng::World& world);

    /// Claims the instance (or removes its own object), then fills the unset fields.
    void awake() override;

    static void describe(eng::TypeInfo<HashID>& t);

private:
    void lookUpPlayerParts();
    /// Follows a path of child names link by link; a missing link is logged and gives null.
    eng::Transform* bone(eng::Transform* from, const char* path);
    bool setUp_ = false;
};

}  // namespace fm
