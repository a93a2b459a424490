/*
 * Builds the world that the session tests run in and the JSON fragments their levels are made of.
 * The constructor adds physics, a recording ad network and a recording report sink, and registers
 * the arrow templates that the player fragment refers to by name. A test loads the managers, then
 * joins fragments with commas and passes them to loadLevel. The fragments refer to their objects
 * by path from the scene root, so they must stay at the top level of the list.
 */
#include "session_world.h"

#include "economy_world.h"
#include "engine/animation/animation_types.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_types.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/rect_transform.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/PlayerSessionTypes.h"
#include "services/AdsService.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

#include <gtest/gtest.h>

namespace fm::test {

void TestWeapon::describe(eng::TypeInfo<TestWeapon>& t) {
    t.base<WeaponManager>();
}

// The type names registered here are the ones the JSON uses for components. A type left out could
// not be created from a level fragment.
void registerSessionTestTypes(eng::TypeRegistry& types) {
    registerEconomyTestTypes(types);
    eng::registerPhysicsTypes(types);
    eng::registerRenderTypes(types);
    eng::registerAnimationTypes(types);
    types.add<eng::RectTransform>("RectTransform");
    types.add<eng::Canvas>("Canvas");
    types.add<eng::EventSystem>("EventSystem");
    types.add<eng::StandaloneInputModule>("StandaloneInputModule");
    registerGameplayTypes(types);
    registerPlayerSessionTypes(types);
    registerUiTypes(types);
    registerServicesTypes(types);
    types.add<TestWeapon>("TestWeapon");
}

SessionWorld::SessionWorld() : cw(platform::SystemLanguage::English, registerSessionTestTypes) {
    eng::addPhysicsWorld(world());
    auto network = std::make_unique<platform::ads::RecordingAdNetwork>();
    // The raw pointer is taken before the move. The world owns the network through its service
    // from then on, so `ads` is valid only as long as the world; `reports` works the same way.
    ads = network.get();
    world().addSubsystem(std::make_unique<AdsService>(std::move(network)));
    auto sink = std::make_unique<RecordingReports>();
    reports = sink.get();
    world().addSubsystem(std::move(sink));
    for (const char* arrow : {"ArrowA", "ArrowB", "ArrowC", "ArrowD"})
        cw.tw.addTemplate(arrow, std::string(R"({"name": ")") + arrow + "\"}");
}

void SessionWorld::loadManagers(const std::string& overrides) {
    cw.loadWithManagers(overrides);
}

void SessionWorld::loadLevel(const std::string& objects) {
    cw.tw.loadScene("Level_Test", "{\"objects\": [" + objects + "]}");
    step();
}

// Needs a loaded level with a session. A test that may lack one searches the world itself.
ArcherLevelController& SessionWorld::session() {
    auto* s = world().findObjectOfType<ArcherLevelController>();
    EXPECT_NE(s, nullptr);
    return *s;
}

TestWeapon& SessionWorld::weapon() {
    // The search includes inactive objects, so the bow is found even while it is switched off.
    auto* w = world().findObjectOfType<TestWeapon>(true);
    EXPECT_NE(w, nullptr);
    return *w;
}

std::string sessionObject(const std::string& extra) {
    // The ad reference names this very object, so its path must change together with the name.
    return R"({"name": "Session", "components": {
        "ArcherLevelController": {"m_interstitialAds": "@/Session:InterstitialAdsEvent"},
        "CalculateScore": {}, "SetScore": {}, "InterstitialAdsEvent": {})" +
           (extra.empty() ? std::string() : ", " + extra) + "}}";
}

std::string levelParams(int levelId, int timeInSeconds, int maxArrow) {
    return R"({"name": "Level", "components": {"LevelParameters": {"_levelId": )" +
           std::to_string(levelId) + R"(, "m_timeInSeconds": )" + std::to_string(timeInSeconds) +
           R"(, "m_maxArrow": )" + std::to_string(maxArrow) + "}}}";
}

std::string targets(int n) {
    std::string children;
    // The comma goes before every child except the first, so targets(0) still gives a valid empty
    // list.
    for (int i = 0; i < n; ++i)
        children += std::string(i ? ", " : "") + R"({"name": "Target)" + std::to_string(i) +
                    R"(", "components": {"SimpleTarget": {}}})";
    return R"({"name": "Targets", "tag": "TargetParent", "children": [)" + children + "]}";
}

std::string playerWithTestWeapon() {
    // The four arrow names must match the templates added in the constructor.
    return R"({"name": "Player", "tag": "Player",
      "components": {"PlayerController": {
        "m_bowsList": [{"bowManager": "@/Player/Bow:TestWeapon", "bowObject": "@/Player/Bow", "id": 0}],
        "m_arrowsList": ["ArrowA", "ArrowB", "ArrowC", "ArrowD"]}},
      "children": [{"name": "Bow", "components": {"TestWeapon": {}}}]})";
}

}  // namespace fm::test
