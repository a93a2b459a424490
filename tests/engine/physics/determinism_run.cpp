// A scripted scene run to its end: a stack of boxes, fast arrows shot into it, trigger zones
// they cross, and an agent walking round a wall. Prints a hash of the final poses and the
// contact counts, so two separate runs can be compared.
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace eng;

/// Counts the contacts its object hears.
class Tally : public Component {
public:
    // One total shared by the Tally of each box, zone and arrow, so a contact heard on both of its
    // sides counts twice.
    static inline int enters = 0;
    static inline int hits = 0;
    static void describe(TypeInfo<Tally>&) {}
    void onTriggerEnter(Collider&) override { ++enters; }
    void onCollisionEnter(const Collision&) override { ++hits; }
};

// The first literal leaves the objects array open. Each loop appends entries that begin with a
// comma, and the return closes the array.
std::string sceneText() {
    std::string s = R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": {"BoxCollider": {"size": [40, 1, 40]}, "NavWalkable": {"size": [40, 1, 40]}}},
        {"name": "Wall", "transform": {"position": [-8, 1, 0]},
         "components": {"NavObstacle": {"size": [1, 2, 10]}}},
        {"name": "Walker", "transform": {"position": [-12, 0, 0]},
         "components": {"NavMeshAgent": {"speed": 3}}})";
    // Box i is centred at 0.5 + 1.001 i, so the first rests on the floor's top at y = 0 and the
    // rest start a millimetre apart.
    for (int i = 0; i < 6; ++i)
        s += R"(, {"name": "Box)" + std::to_string(i) + R"(", "transform": {"position": [)" +
             std::to_string(0.03 * (i % 2)) + ", " + std::to_string(0.5 + i * 1.001) +
             R"(, 8]}, "components": {"Rigidbody": {}, "BoxCollider": {}, "Tally": {}}})";
    // The zones are 5 cm thick. The fastest arrow covers 41 * 0.02 = 0.82 m per step, more than
    // its own length plus a zone.
    for (int i = 0; i < 3; ++i)
        s += R"(, {"name": "Zone)" + std::to_string(i) + R"(", "transform": {"position": [0, 2, )" +
             std::to_string(3 + i * 0.4) + R"(]}, "components": {"BoxCollider": {"isTrigger": true,
             "size": [6, 4, 0.05]}, "Tally": {}}})";
    for (int i = 0; i < 12; ++i)
        s +=
            R"(, {"name": "Arrow)" + std::to_string(i) + R"(", "transform": {"position": [)" +
            std::to_string(-1.5 + 0.27 * i) + ", " + std::to_string(0.6 + 0.35 * i) +
            R"(, 0]}, "components": {"Rigidbody": {"mass": 0.1, "collisionDetection": "Continuous"},
             "BoxCollider": {"size": [0.02, 0.02, 0.7]}, "Tally": {}},
             "children": [{"name": "Sphere", "transform": {"position": [0, 0, 0.35]},
                           "components": {"SphereCollider": {"radius": 0.03}}}]})";
    return s + "]}";
}

// Hashes the exact bits, byte by byte as in FNV-1a, so a difference in a float's last bit changes
// the result.
void mix(std::uint64_t& h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 0x100000001b3ull;
    }
}

}  // namespace

int main() {
    // The world is given a pointer to this registry, so the registry is declared first and
    // destroyed last.
    TypeRegistry types;
    registerPhysicsTypes(types);
    registerNavigationTypes(types);
    types.add<Tally>("Tally");
    World world(WorldConfig{FM_TEST_DATA_DIR, 7, &types});
    world.addSubsystem(std::make_unique<PhysicsWorld>());
    addNavigation(world);
    world.scenes().registerSource("Range", sceneText());
    world.scenes().loadScene("Range");
    world.step(0.02f);
    auto bodies = world.findObjectsOfType<Rigidbody>();
    int arrow = 0;
    // The index follows the order of the returned list, not the number in the name, so equal
    // hashes also need that order to repeat.
    for (Rigidbody* rb : bodies) {
        if (rb->name().rfind("Arrow", 0) != 0) continue;
        rb->setVelocity({0.1f * (arrow % 3), 1.5f + 0.1f * arrow, 30.0f + arrow});
        ++arrow;
    }
    NavMeshAgent* walker = world.find("Walker")->getComponent<NavMeshAgent>();
    // The wall spans z = -5 to 5 and blocks the straight line. 300 steps at speed 3 allow 18 m,
    // enough for the detour.
    walker->setDestination({-4, 0, 0});
    for (int frame = 0; frame < 300; ++frame)
        world.step(0.02f);

    std::uint64_t h = 0xcbf29ce484222325ull;
    int moved = 0;
    for (Rigidbody* rb : world.findObjectsOfType<Rigidbody>()) {
        Vec3 p = rb->position();
        Quat q = rb->rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
            mix(h, f);
        // Height is ignored, so settling does not count. The 3 cm offset of the odd boxes is below
        // the 5 cm limit.
        if (rb->name().rfind("Box", 0) == 0 && glm::length(Vec3(p.x, 0, p.z - 8)) > 0.05f) ++moved;
    }
    Vec3 w = walker->transform().position();
    for (float f : {w.x, w.y, w.z})
        mix(h, f);
    // The determinism test compares this whole line between runs and looks up its fields by name,
    // so it must hold nothing that varies, such as a time.
    std::printf("hash=%016llx moved=%d enters=%d hits=%d walker=%.2f,%.2f\n",
                static_cast<unsigned long long>(h), moved, Tally::enters, Tally::hits, w.x, w.z);
    return 0;
}
