/*
 * Builds the world the mechanism tests run in and the scene text they share. The constructor sets
 * up the store, the managers' world, physics, audio and input in that order, and a load method
 * then places the objects and runs a frame. Scene events built by mark() reach the recorder by
 * name through the type registry, so a scene that uses them must also contain logObject().
 */
#include "mechanisms_world.h"

#include "adventure/mechanisms/AdventureMechanismsTypes.h"
#include "economy_world.h"
#include "engine/audio/audio_setup.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayTypes.h"
#include "platform/prefs/memory_prefs.h"
#include "shared_prefs.h"

#include <algorithm>
#include <stdexcept>

namespace fm::test {

void CallRecorder::Mark(const std::string& label) {
    calls.push_back({label, eng::Time::time()});
}

int CallRecorder::count(const std::string& label) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.label == label; }));
}

// Scene events find the method by this name, which has to match the one written in mark().
void CallRecorder::describe(eng::TypeInfo<CallRecorder>& t) {
    t.method("Mark", &CallRecorder::Mark);
}

void registerMechanismsTestTypes(eng::TypeRegistry& types) {
    registerEconomyTestTypes(types);
    eng::registerPhysicsTypes(types);
    registerGameplayTypes(types);
    registerAdventureMechanismsTypes(types);
    types.add<CallRecorder>("CallRecorder");
}

// The store member is declared before cw and so is initialised first. That is why SharedPrefs can
// be given the member, while the parameter may already have been moved from.
MechanismsWorld::MechanismsWorld(std::shared_ptr<platform::Prefs> store_p)
    : store(store_p ? std::move(store_p) : std::make_shared<platform::MemoryPrefs>()),
      cw(platform::SystemLanguage::English, registerMechanismsTestTypes,
         std::make_unique<SharedPrefs>(store)) {
    eng::addPhysicsWorld(world());
    eng::setupAudio(world(), true);
    std::vector<std::string> problems;
    auto owned = std::make_unique<eng::Input>(
        eng::InputMap::load((world().dataDir() / "input.json").string(), problems));
    // The raw pointer is taken before ownership passes to the world, and it is valid only as long
    // as the world keeps the subsystem.
    input = owned.get();
    world().addSubsystem(std::move(owned));
}

void MechanismsWorld::loadWithManagers(const std::string& objects) {
    cw.loadWithManagers("{}", objects);
}

void MechanismsWorld::loadBare(const std::string& objects) {
    cw.tw.loadScene("Bare", "{\"objects\": [" + objects + "]}");
    step();
}

eng::GameObject& MechanismsWorld::object(const std::string& name) {
    eng::GameObject* go = world().find(name);
    if (!go) throw std::runtime_error("no object " + name);
    return *go;
}

std::string logObject() {
    return R"({"name": "Log", "components": {"CallRecorder": {}}})";
}

// The label goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string mark(const std::string& label) {
    return R"([{"target": "@/Log", "component": "CallRecorder", "method": "Mark", "argument": ")" +
           label + "\"}]";
}

}  // namespace fm::test
