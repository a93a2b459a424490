/*
 * Walks an object tree and appends one readable line to a shared list for each piece of gameplay
 * content that is set up wrongly. The public function visits the objects, and the helpers look at
 * the components on each one. Nothing in the scene is changed and a finding doesn't stop the walk,
 * so one run reports every problem these checks can find.
 */
#include "gameplay/GameplayChecks.h"

#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"
#include "gameplay/ArrowHit.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/BowManager.h"
#include "gameplay/ColorBlindPalette.h"
#include "gameplay/PaletteSwap.h"

namespace fm {

namespace {
// Colours pair with renderers and sprites with images by count. The two pairs are checked
// independently, so one swap can add several lines.
void checkPaletteSwap(const PaletteSwap& swap, const std::string& at,
                      std::vector<std::string>& problems) {
    if (swap.colors.size() != swap.renderers.size())
        problems.push_back(at + "PaletteSwap has " + std::to_string(swap.renderers.size()) +
                           " renderers but " + std::to_string(swap.colors.size()) +
                           " colors: give each renderer one");
    // The loop runs over the colours, not the renderers, so a surplus colour has its name checked
    // too.
    for (std::size_t i = 0; i < swap.colors.size(); ++i)
        if (!ColorBlindPalette::color(swap.colors[i]))
            problems.push_back(at + "PaletteSwap colors[" + std::to_string(i) + "] \"" +
                               swap.colors[i] +
                               "\" is not a palette colour (Black, White, Orange, SkyBlue, "
                               "BluishGreen, Yellow, Blue, Vermillion, ReddishPurple)");
    if (swap.sprites.size() != swap.images.size())
        problems.push_back(at + "PaletteSwap has " + std::to_string(swap.images.size()) +
                           " images but " + std::to_string(swap.sprites.size()) +
                           " sprites: give each image one");
}

void checkOne(const eng::GameObject& go, const std::string& where,
              std::vector<std::string>& problems) {
    // Every message starts with the same prefix, the caller's place and then the object's path, so
    // the offending object can be found.
    const std::string at = where + ": " + go.path() + ": ";
    // One object may carry several zones, and each one without a target gets its own line.
    for (const ArrowHit* zone : go.getComponents<ArrowHit>())
        if (!zone->simpleTarget)
            problems.push_back(
                at + "ArrowHit has no simpleTarget: hits in this zone would score nothing");
    if (go.getComponent<ArrowManager>()) {
        // The child must exist and also carry the collider; either one missing gives the same
        // message.
        const eng::Transform* sphere = go.transform().find("Sphere");
        if (!sphere || !sphere->getComponent<eng::SphereCollider>())
            problems.push_back(at + "arrow without a child \"Sphere\" carrying a SphereCollider");
    }
    // A bow string set in the scene is enough; the bone path matters only when that field is
    // empty.
    if (const BowManager* bow = go.getComponent<BowManager>())
        if (!bow->bowString && !go.transform().find("Root/Bowstring"))
            problems.push_back(at + "bow without its string bone \"Root/Bowstring\"");
    if (const PaletteSwap* swap = go.getComponent<PaletteSwap>())
        checkPaletteSwap(*swap, at, problems);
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
