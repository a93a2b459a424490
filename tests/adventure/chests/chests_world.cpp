/*
 * Builds the world the chest tests run in and gives them short ways to fill and query it. The
 * constructor registers the component types while the core world is being made, then adds physics,
 * render assets, the ads and report subsystems and the arrow templates, so all of these exist
 * before a scene loads. A test then loads the managers if it needs them, sets the luck on them,
 * and loads its level.
 */
#include "chests_world.h"

#include "adventure/chests/AdventureChestsTypes.h"
#include "core/ItemsId.h"
#include "core/PlayerManager.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_types.h"
#include "engine/uikit/content_size_fitter.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"
#include "menus/ChestManager.h"
#include "services/AdsService.h"
#include "session_world.h"

namespace fm::test {

void HitCounter::describe(eng::TypeInfo<HitCounter>& t) {
    t.method("Count", &HitCounter::Count);
}

ChestsWorld::ChestsWorld()
    : cw(platform::SystemLanguage::English, [](eng::TypeRegistry& types) {
          registerSessionTestTypes(types);
          // The managers' toast row lays itself out.
          types.add<eng::HorizontalLayoutGroup>("HorizontalLayoutGroup");
          types.add<eng::ContentSizeFitter>("ContentSizeFitter");
          types.add<eng::LayoutElement>("LayoutElement");
          types.add<ChestManager>("ChestManager");
          registerAdventureChestsTypes(types);
          types.add<HitCounter>("HitCounter");
      }) {
    eng::addPhysicsWorld(world());
    eng::registerRenderAssets(world());
    world().addSubsystem(
        std::make_unique<AdsService>(std::make_unique<platform::ads::RecordingAdNetwork>()));
    world().addSubsystem(std::make_unique<RecordingReports>());
    for (const char* arrow : {"ArrowA", "ArrowB", "ArrowC", "ArrowD"})
        cw.tw.addTemplate(arrow, std::string(R"({"name": ")") + arrow + "\"}");
}

// The text is pasted between the brackets of a JSON list, so several objects are passed with
// commas between them and no trailing comma.
void ChestsWorld::loadLevel(const std::string& objects) {
    cw.tw.loadScene("Level_Test", "{\"objects\": [" + objects + "]}");
    step();
}

// Throws instead of returning null, so a test that expects an object to be absent has to ask
// world().find itself.
eng::GameObject& ChestsWorld::object(const std::string& nameOrPath) {
    eng::GameObject* go = world().find(nameOrPath);
    if (!go) throw std::runtime_error("no object " + nameOrPath);
    return *go;
}

// Writes straight into the loaded managers, so loadManagers has to run first.
void ChestsWorld::setLuck(float luck, bool ringEquipped) {
    registryManager<PlayerManager>(world())->luck = luck;
    SimpleItem* ring = registryManager<GameInventoryManager>(world())->getItemFromID(ItemsId::Ring);
    if (!ring) throw std::runtime_error("the managers have no luck ring");
    ring->isEquiped = ringEquipped;
}

}  // namespace fm::test
