#include "gameplay/GameplayChecks.h"

#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"
#include "gameplay/ArrowHit.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/BowManager.h"

namespace fm {

namespace {
void checkOne(const eng::GameObject& go, const std::string& where,
              std::vector<std::string>& problems) {
    const std::string at = where + ": " + go.path() + ": ";
    for (const ArrowHit* zone : go.getComponents<ArrowHit>())
        if (!zone->simpleTarget)
            problems.push_back(
                at + "ArrowHit has no simpleTarget: hits in this zone would score nothing");
    if (go.getComponent<ArrowManager>()) {
        const eng::Transform* sphere = go.transform().find("Sphere");
        if (!sphere || !sphere->getComponent<eng::SphereCollider>())
            problems.push_back(at + "arrow without a child \"Sphere\" carrying a SphereCollider");
    }
    if (const BowManager* bow = go.getComponent<BowManager>())
        if (!bow->bowString && !go.transform().find("Root/Bowstring"))
            problems.push_back(at + "bow without its string bone \"Root/Bowstring\"");
}
}  // namespace

void checkGameplayObjects(const eng::GameObject& root, const std::string& where,
                          std::vector<std::string>& problems) {
    root.visit(true, [&](const eng::GameObject& go) {
        checkOne(go, where, problems);
        return true;
    });
}

}  // namespace fm
