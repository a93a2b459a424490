/*
 * Sets up the world the figure tests run in: the session's types plus layout, navigation and
 * figure types, with physics, animation, navigation and audio added to the world. load brings in
 * the managers before the level, and find stops on a missing object, so callers get a reference
 * and need no null check.
 */
#include "figures_world.h"

#include "adventure/figures/AdventureFiguresTypes.h"
#include "engine/animation/animation_types.h"
#include "engine/audio/audio_setup.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_world.h"
#include "engine/uikit/content_size_fitter.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"
#include "session_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {

namespace {
void registerFiguresTestTypes(eng::TypeRegistry& types) {
    registerSessionTestTypes(types);
    // The managers' toast row lays itself out; the session types leave these to the UI tests.
    types.add<eng::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    types.add<eng::ContentSizeFitter>("ContentSizeFitter");
    types.add<eng::LayoutElement>("LayoutElement");
    eng::registerNavigationTypes(types);
    registerAdventureFiguresTypes(types);
    types.add<CallCounter>("CallCounter");
}
}  // namespace

FiguresWorld::FiguresWorld() : cw(platform::SystemLanguage::English, registerFiguresTestTypes) {
    eng::addPhysicsWorld(world());
    eng::addAnimation(world());
    eng::addNavigation(world());
    eng::setupAudio(world(), true);
}

void FiguresWorld::load(const std::string& objects) {
    cw.loadWithManagers();
    cw.tw.loadScene("Level_Test", "{\"objects\": [" + objects + "]}");
    step();
}

void FiguresWorld::stepSeconds(float s) {
    // Rounds to the nearest frame, since a quotient such as 1.4f / 0.02f can land just below 70
    // and a plain cast would then drop a frame.
    step(static_cast<int>(std::lround(s / 0.02f)));
}

eng::GameObject& FiguresWorld::find(const std::string& nameOrPath) {
    // The lookup skips inactive objects, so a hidden one counts as missing here.
    eng::GameObject* go = world().find(nameOrPath);
    FM_ASSERT(go != nullptr, "the test scene lacks the object it asks for");
    return *go;
}

std::string floorObject() {
    return R"({"name": "Floor", "transform": {"position": [0, -0.5, 0]},
               "components": {"NavWalkable": {"size": [20, 1, 20]}}})";
}

}  // namespace fm::test
