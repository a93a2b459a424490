/*
 * Walks an object tree and reports chest set-ups that cannot work. Each visited object goes
 * through checkOne, which looks for a ChestEventGenerator and a LevelChest independently, so one
 * object can yield several problems. All messages share the prefix built there from the place and
 * the object's path.
 */
#include "adventure/chests/ChestChecks.h"

#include "adventure/chests/ChestEventGenerator.h"
#include "adventure/chests/LevelChest.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "menus/ChestManager.h"

namespace fm {

namespace {
void checkGenerator(const ChestEventGenerator& g, const std::string& at,
                    std::vector<std::string>& problems) {
    // Pairs each field's name with a pointer to its template, so the message can name the field to
    // fill in.
    const std::pair<const char*, const eng::TemplateRef*> colours[] = {
        {"lowChest", &g.lowChest}, {"normalChest", &g.normalChest}, {"highChest", &g.highChest}};
    for (const auto& [field, chest] : colours)
        if (!chest->get())
            problems.push_back(at + "ChestEventGenerator has no " + field +
                               ": that colour would place nothing");
    // Gold gets what the two weights leave of 100: 50 and 35 leave 15, while 60 and 50 make 110
    // and are reported.
    if (g.brownProba < 0 || g.blueProba < 0 || g.brownProba + g.blueProba > 100)
        problems.push_back(at + "ChestEventGenerator weights brownProba " +
                           std::to_string(g.brownProba) + " and blueProba " +
                           std::to_string(g.blueProba) +
                           " must be 0 or more and add up to 100 or less");
}

void checkOne(const eng::GameObject& go, const std::string& where,
              std::vector<std::string>& problems) {
    const std::string at = where + ": " + go.path() + ": ";
    if (const auto* g = go.getComponent<ChestEventGenerator>()) checkGenerator(*g, at, problems);
    if (const auto* chest = go.getComponent<LevelChest>()) {
        // An unset reference is fine when a ChestManager sits on the same object, because
        // LevelChest::start picks that one up.
        if (!chest->chest && !go.getComponent<ChestManager>())
            problems.push_back(at + "LevelChest without a ChestManager has nothing to open");
        if (!go.getComponentInChildren<eng::Collider>(true))
            problems.push_back(at + "LevelChest without a collider can never be hit");
    }
}
}  // namespace

void checkChestObjects(const eng::GameObject& root, const std::string& where,
                       std::vector<std::string>& problems) {
    root.visit(true, [&](const eng::GameObject& go) {
        checkOne(go, where, problems);
        return true;
    });
}

}  // namespace fm
