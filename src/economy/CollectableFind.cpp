/*
 * Passes a collectable's id to the run's collectables manager, at most once per component.
 */
#include "economy/CollectableFind.h"

#include "economy/CollectionableObjectsManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"

namespace fm {

void CollectableFind::Collect() {
    if (collected_) return;
    // Set before the lookup, so a call that finds no manager uses up the one attempt too.
    collected_ = true;
    if (auto* objects = registryManager<CollectionableObjectsManager>(world()))
        objects->CollectObject(collectableId);
}

void CollectableFind::describe(eng::TypeInfo<CollectableFind>& t) {
    t.field("collectableId", &CollectableFind::collectableId)
        .method("Collect", &CollectableFind::Collect);
}

}  // namespace fm
