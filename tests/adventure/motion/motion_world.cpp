/*
 * Builds the world the motion tests run in and the scene text they load into it. The constructor
 * registers the component types before any scene text names them, then adds physics and render
 * assets. An event written by countEvent() calls the EventCounter on the object from
 * counterObject(), and counted() reads the total back, so a test that counts must load that object
 * too.
 */
#include "motion_world.h"

#include "adventure/motion/AdventureMotionTypes.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_types.h"
#include "engine/uikit/content_size_fitter.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"
#include "session_world.h"

#include <cmath>
#include <stdexcept>

namespace fm::test {

void EventCounter::describe(eng::TypeInfo<EventCounter>& t) {
    // The name must equal the "method" text in countEvent().
    t.method("Count", &EventCounter::Count);
}

MotionWorld::MotionWorld()
    : cw(platform::SystemLanguage::English, [](eng::TypeRegistry& types) {
          registerSessionTestTypes(types);
          // The managers' toast row lays itself out.
          types.add<eng::HorizontalLayoutGroup>("HorizontalLayoutGroup");
          types.add<eng::ContentSizeFitter>("ContentSizeFitter");
          types.add<eng::LayoutElement>("LayoutElement");
          registerAdventureMotionTypes(types);
          types.add<EventCounter>("EventCounter");
      }) {
    eng::addPhysicsWorld(world());
    eng::registerRenderAssets(world());
}

void MotionWorld::load(const std::string& objects) {
    cw.loadWithManagers("{}", objects);
}

void MotionWorld::stepSeconds(float seconds, float dt) {
    // Rounds to the nearest frame, so a quotient a hair under 30 for 0.6 s still gives 30 frames.
    step(static_cast<int>(std::lround(seconds / dt)), dt);
}

eng::GameObject& MotionWorld::object(const std::string& nameOrPath) {
    eng::GameObject* go = world().find(nameOrPath);
    // Tests that expect an object to be gone ask world().find() instead, which gives null.
    if (!go) throw std::runtime_error("no object " + nameOrPath);
    return *go;
}

int MotionWorld::counted() {
    return component<EventCounter>("Counter").count;
}

std::string counterObject() {
    return R"({"name": "Counter", "components": {"EventCounter": {}}})";
}

std::string countEvent() {
    return R"([{"target": "@/Counter:EventCounter", "component": "EventCounter", "method": "Count"}])";
}

std::string levelWithTimeScale(float timeScale) {
    return R"({"name": "Level", "components": {"LevelParameters": {"m_timeScale": )" +
           std::to_string(timeScale) + "}}}";
}

}  // namespace fm::test
