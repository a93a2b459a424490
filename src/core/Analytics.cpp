/*
 * Looks up the World's Analytics at each post, so callers need not check for one.
 */
#include "core/Analytics.h"

#include "engine/scene/world.h"

namespace fm {

void Analytics::post(eng::World& world, const std::string& name) {
    if (auto* a = world.subsystem<Analytics>()) a->PostAnalyticData(name);
}

}  // namespace fm
