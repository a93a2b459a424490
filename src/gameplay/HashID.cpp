/*
 * Finds the player character and its parts once and keeps them for other code to read. A caller
 * asks for the instance, which comes from the World's GameplayScene, from a search of the scene or
 * from a newly made object. Setup then claims that shared slot and fills the fields that the scene
 * left empty. Parts that can't be found stay null and are logged along the way, so readers must
 * allow for unset fields.
 */
#include "gameplay/HashID.h"

#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/Moving.h"
#include "gameplay/PlayerController.h"

namespace fm {

namespace {
// An object already marked for destruction can still be reached through its handle, so it must not
// count as the instance.
bool usable(const HashID* h) {
    return h && !h->gameObject().isMarkedForDestroy();
}

// Writes only into an empty field, so a reference set in the scene wins over the looked-up one.
template <class T>
void fill(eng::Ref<T>& field, T* value) {
    if (!field) field.reset(value);
}
}  // namespace

HashID& HashID::instance(eng::World& world) {
    GameplayScene& scene = GameplayScene::of(world);
    if (usable(scene.hashId.get())) return *scene.hashId;
    // Inactive objects are searched too, so a registry on a switched-off object is used before a
    // new one is made.
    for (HashID* h : world.findObjectsOfType<HashID>(true))
        if (usable(h)) {
            scene.hashId.reset(h);
            // The registry found may not have been set up yet. Running its setup here means the
            // caller gets filled fields, and the flag turns a later awake into a no-op.
            if (!h->setUp_) h->awake();
            return *h;
        }
    // The new registry claims the instance in its own awake.
    return world.createObject("singleton HashID").addComponent<HashID>();
}

void HashID::awake() {
    if (setUp_) return;
    setUp_ = true;
    GameplayScene& scene = GameplayScene::of(world());
    // The slot is also taken over when its current holder is marked for destruction.
    if (!usable(scene.hashId.get()))
        scene.hashId.reset(this);
    else if (scene.hashId.get() != this)
        world().destroy(gameObject());

    if (!player) player.reset(world().findWithTag("Player"));
    // The part lookup dereferences the player, so it may run only once one is found.
    if (!player)
        eng::log::error("[HashID] no object tagged \"Player\" was found in the scene");
    else
        lookUpPlayerParts();

    if (!eventSystem) eventSystem.reset(world().find("EventSystem"));
    if (!cameraNotVR) {
        if (eng::GameObject* rig = world().find("CameraNotVR"))
            cameraNotVR.reset(&rig->transform());
    }
}

// Needs a set player. The order matters: the arms come before the hands and the head before the
// cameras, because the later paths start at the earlier parts.
void HashID::lookUpPlayerParts() {
    eng::Transform* root = &player->transform();
    if (!playerHead) {
        if (eng::GameObject* rig = world().find("CardboardMain"))
            playerHead.reset(bone(&rig->transform(), "Head"));
    }
    // The path is followed before fill looks at the field, so a missing bone is logged even when
    // the scene has already set that part.
    fill(playerRightArm, bone(root, "Hips/Spine/Spine1/Spine2/RightShoulder/RightArm"));
    fill(playerLeftArm, bone(root, "Hips/Spine/Spine1/Spine2/LeftShoulder/LeftArm"));
    fill(playerRightHand, bone(playerRightArm.get(), "RightForeArm/RightHand"));
    fill(playerLeftHand, bone(playerLeftArm.get(), "LeftForeArm/LeftHand"));
    fill(playerLegs, bone(root, "Hips/LeftUpLeg/LeftLeg/LeftFoot"));
    fill(playerSpine1, bone(root, "Hips/Spine/Spine1"));
    fill(playerController, player->getComponent<PlayerController>());
    fill(playerMovingScript, player->getComponent<Moving>());
    if (playerHead) {
        // A missing child path and a child without a Camera both give null, which leaves the
        // camera field unset.
        auto camera = [this](const char* path) -> eng::Camera* {
            eng::Transform* t = bone(playerHead.get(), path);
            return t ? t->getComponent<eng::Camera>() : nullptr;
        };
        fill(playerRightCamera, camera("Main Camera/Main Camera Right"));
        fill(playerLeftCamera, camera("Main Camera/Main Camera Left"));
    }
    fill(playerAnimator, player->getComponent<eng::Animator>());
}

eng::Transform* HashID::bone(eng::Transform* from, const char* path) {
    // A null start returns without a log line, because the part it stands for was already reported
    // or never found. A missing arm thus gives one warning, not a second for its hand.
    if (!from) return nullptr;
    eng::Transform* t = from->find(path);
    if (!t)
        eng::log::warn("[HashID] \"{}\" has no child path \"{}\"; that part stays unset",
                       from->name(), path);
    return t;
}

void HashID::describe(eng::TypeInfo<HashID>& t) {
    t.field("player", &HashID::player)
        .field("playerHead", &HashID::playerHead)
        .field("playerRightCamera", &HashID::playerRightCamera)
        .field("playerLeftCamera", &HashID::playerLeftCamera)
        .field("playerRightHand", &HashID::playerRightHand)
        .field("playerLeftHand", &HashID::playerLeftHand)
        .field("playerRightArm", &HashID::playerRightArm)
        .field("playerLeftArm", &HashID::playerLeftArm)
        .field("playerBelt", &HashID::playerBelt)
        .field("playerLegs", &HashID::playerLegs)
        .field("playerSpine1", &HashID::playerSpine1)
        .field("playerController", &HashID::playerController)
        .field("playerMovingScript", &HashID::playerMovingScript)
        .field("playerAnimator", &HashID::playerAnimator)
        .field("eventSystem", &HashID::eventSystem)
        .field("cameraNotVR", &HashID::cameraNotVR)
        .priority(-500);
}

}  // namespace fm
