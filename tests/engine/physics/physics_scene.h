// Scene-level physics test helpers: a TestWorld with the physics types and subsystem, and a
// component that records the contacts its object hears.
#pragma once

#include "test_world.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"

#include <string>
#include <vector>

namespace eng::test {

/// One contact callback as heard by a ContactLog.
struct Heard {
    std::string label;          // the hearing log's label
    std::string kind;           // "enter", "stay", "exit" or "hit"
    std::string other;          // the other side's object (body object, else collider object)
    std::string otherCollider;  // the other collider's own object
    std::string otherTag;
    float speed = 0;  // length of the relative velocity, for hits
};

std::vector<Heard>& heard();
/// The kinds heard by `label` from `other`, in order ("" matches any).
std::vector<std::string> kinds(const std::string& label, const std::string& other = "");

/// Records every contact callback of its object.
class ContactLog : public Component {
public:
    std::string label;
    static void describe(TypeInfo<ContactLog>& t) { t.field("label", &ContactLog::label); }
    void onTriggerEnter(Collider& other) override { add("enter", other, 0); }
    void onTriggerStay(Collider& other) override { add("stay", other, 0); }
    void onTriggerExit(Collider& other) override { add("exit", other, 0); }
    void onCollisionEnter(const Collision& c) override;

private:
    void add(const char* kind, Collider& other, float speed);
};

/// A TestWorld with the physics types, ContactLog and a PhysicsWorld.
class PhysicsScene {
public:
    explicit PhysicsScene(PhysicsSettings settings = {});
    void load(const std::string& json) { tw.loadScene("S", json); }
    void step(int frames = 1) { tw.step(frames); }
    GameObject& get(const std::string& path);
    template <class T>
    T& component(const std::string& path) {
        T* c = get(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    PhysicsWorld& physics() { return *tw.world().subsystem<PhysicsWorld>(); }

    TestWorld tw;
};

}  // namespace eng::test
