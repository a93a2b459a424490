/*
 * Builds the world and the scene text that the mine cart tests run on. The constructor registers
 * the types and adds physics and audio; `load` then joins the cart, the pieces and optional level
 * parameters into one JSON scene and runs a first frame. The accessors find objects by the names
 * written into that text, so the two must change together.
 */
#include "cart_world.h"

#include "adventure/cart/AdventureCartTypes.h"
#include "engine/audio/audio_setup.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/GameplayTypes.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {

namespace {
void registerCartTestTypes(eng::TypeRegistry& types) {
    eng::registerPhysicsTypes(types);
    eng::registerAudioTypes(types);
    eng::registerRenderTypes(types);
    registerGameplayTypes(types);
    registerAdventureCartTypes(types);
}

std::string vec(eng::Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "[%g, %g, %g]", v.x, v.y, v.z);
    return text;
}

// The volume is a child of the piece's root, so its name can state the kind of rail while the root
// keeps the numbered name.
std::string pieceObject(int i, const Piece& p) {
    return R"({"name": "Piece)" + std::to_string(i) + R"(", "transform": {"position": )" +
           vec(p.position) + R"(, "rotation": [0, )" + std::to_string(p.yaw) +
           R"(, 0]}, "children": [{"name": ")" + p.volume +
           R"(", "components": {"BoxCollider": {"isTrigger": true, "size": [8, 2, 0.2]}}}]})";
}
}  // namespace

// `extra` is spliced in behind the last field of MineCartManager, so when it is not empty it must
// begin with a comma.
std::string cartObject(float speed, const std::string& extra) {
    return R"({"name": "Cart", "transform": {"position": [0, 0, 0]}, "components": {
        "MineCartManager": {"speed": )" +
           std::to_string(speed) + R"(, "autoStart": true, "smokeObject": "@/Cart/Smoke")" + extra +
           R"(},
        "Rigidbody": {"isKinematic": true, "useGravity": false},
        "BoxCollider": {"size": [0.2, 0.2, 0.2]},
        "AudioSource": {"clip": "cartRolling", "loop": true, "playOnAwake": false}},
      "children": [{"name": "Smoke"}]})";
}

CartWorld::CartWorld() : tw(registerCartTestTypes) {
    eng::addPhysicsWorld(world());
    eng::setupAudio(world(), true);
}

void CartWorld::load(const std::vector<Piece>& pieces, float speed, float timeScale,
                     const std::string& cartExtra) {
    std::string objects = cartObject(speed, cartExtra);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        objects += ", " + pieceObject(static_cast<int>(i), pieces[i]);
    // A scale of 0 leaves the component out altogether, which is a different case from a scale of
    // 1.
    if (timeScale > 0)
        objects += R"(, {"name": "Level", "components": {"LevelParameters": {"m_timeScale": )" +
                   std::to_string(timeScale) + "}}}";
    // The extra frame means the cart may already have moved when a test begins, so distances are
    // measured from a position read after loading.
    tw.loadScene("Track", "{\"objects\": [" + objects + "]}");
    step();
}

MineCartManager& CartWorld::cart() {
    eng::GameObject* go = tw.find("Cart");
    EXPECT_NE(go, nullptr);
    return *go->getComponent<MineCartManager>();
}

// Child 0 is the volume, the only child that `pieceObject` writes.
eng::Collider& CartWorld::volume(int i) {
    eng::GameObject* piece = tw.find("Piece" + std::to_string(i));
    EXPECT_NE(piece, nullptr);
    return *piece->transform().child(0)->gameObject().getComponent<eng::Collider>();
}

float CartWorld::heading() {
    return eng::math::eulerAngles(cart().transform().rotation()).y;
}

}  // namespace fm::test
