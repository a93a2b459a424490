/*
 * Sets up the world a physics test runs in and records the contacts heard there. The constructor
 * registers the types while the TestWorld is built, then adds the PhysicsWorld. From then on the
 * ContactLog callbacks append to one list shared by all logs, in the order they arrive, and
 * kinds() filters it.
 */
#include "physics_scene.h"

#include "engine/physics/collider.h"

#include <stdexcept>

namespace eng::test {

std::vector<Heard>& heard() {
    static std::vector<Heard> list;
    return list;
}

std::vector<std::string> kinds(const std::string& label, const std::string& other) {
    std::vector<std::string> out;
    for (const Heard& h : heard())
        if (h.label == label && (other.empty() || h.other == other)) out.push_back(h.kind);
    return out;
}

void ContactLog::onCollisionEnter(const Collision& c) {
    heard().push_back({label, "hit", c.gameObject->name(), c.collider->gameObject().name(),
                       c.gameObject->tag(), glm::length(c.relativeVelocity)});
}

void ContactLog::add(const char* kind, Collider& other, float speed) {
    GameObject& obj = other.attachedObject();
    heard().push_back({label, kind, obj.name(), other.gameObject().name(), obj.tag(), speed});
}

PhysicsScene::PhysicsScene(PhysicsSettings settings)
    : tw([](TypeRegistry& t) {
          registerPhysicsTypes(t);
          t.add<ContactLog>("ContactLog");
      }) {
    // The list is static and outlives a scene, so entries from an earlier test are dropped here.
    heard().clear();
    tw.world().addSubsystem(std::make_unique<PhysicsWorld>(std::move(settings)));
}

GameObject& PhysicsScene::get(const std::string& path) {
    GameObject* go = tw.find(path);
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
}

}  // namespace eng::test
