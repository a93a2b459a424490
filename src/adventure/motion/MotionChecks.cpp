/*
 * Walks an object tree and reports motion components whose settings or missing companions keep
 * them from working. One helper judges a single object and returns text, the walk adds where it
 * was found, and the caller's list only grows. The tests run in a fixed order and the first hit
 * wins, so an object with two problems shows the second only once the first is solved.
 */
#include "adventure/motion/MotionChecks.h"

#include "adventure/motion/AutoSwing.h"
#include "adventure/motion/DestroyAfter.h"
#include "adventure/motion/HitAndDestroy.h"
#include "adventure/motion/LightVariation.h"
#include "adventure/motion/ResetPositionAtStartup.h"
#include "adventure/motion/RotationAnimation.h"
#include "adventure/motion/Translation.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/uikit/rect_transform.h"

namespace fm {

namespace {
/// The first problem of this object's motion components, or empty.
std::string problemOf(const eng::GameObject& go) {
    // A leg ends when its parameter reaches 1, and each step adds time × speed. At zero it stays
    // at 0 and below zero it moves away, so the leg would run forever.
    if (const auto* m = go.getComponent<Translation>(); m && m->_speed <= 0)
        return "Translation with _speed " + std::to_string(m->_speed) + " never ends a leg";
    if (const auto* m = go.getComponent<RotationAnimation>(); m && m->_speed <= 0)
        return "RotationAnimation with _speed " + std::to_string(m->_speed) + " never ends a leg";
    if (const auto* m = go.getComponent<AutoSwing>(); m && m->speed <= 0)
        return "AutoSwing with speed " + std::to_string(m->speed) + " never swings";
    // Tested before the fade speed, so an object lacking a renderer is reported for that even when
    // its speed is bad too.
    if (go.getComponent<DestroyAfter>() && !go.getComponent<eng::MeshRenderer>())
        return "DestroyAfter without a MeshRenderer on its object has nothing to fade";
    if (const auto* m = go.getComponent<DestroyAfter>(); m && m->fadeSpeed <= 0)
        return "DestroyAfter with fadeSpeed " + std::to_string(m->fadeSpeed) +
               " never ends its fade";
    // At run time this case only gives a warning while the breathing loop keeps running; here it
    // shows up in the data.
    if (go.getComponent<LightVariation>() && !go.getComponent<eng::Light>())
        return "LightVariation without a Light on its object";
    if (go.getComponent<ResetPositionAtStartup>() && !go.getComponent<eng::RectTransform>())
        return "ResetPositionAtStartup without a RectTransform on its object";
    // A collider further down the object's tree is enough, so breakables built from several parts
    // pass.
    if (go.getComponent<HitAndDestroy>() && !go.getComponentInChildren<eng::Collider>(true))
        return "HitAndDestroy without a collider can never be hit";
    return {};
}
}  // namespace

void checkMotionObjects(const eng::GameObject& root, const std::string& where,
                        std::vector<std::string>& problems) {
    root.visit(true, [&](const eng::GameObject& go) {
        // An empty text means no problem, so sound objects add nothing to the list.
        if (std::string p = problemOf(go); !p.empty())
            problems.push_back(where + ": " + go.path() + ": " + p);
        return true;
    });
}

}  // namespace fm
