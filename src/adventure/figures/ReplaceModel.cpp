/*
 * Swaps a model for an instance of its broken template and can undo the swap. StartAnimation keeps
 * a reference to the instance it makes, and reset uses that reference to destroy it before showing
 * the original again.
 */
#include "adventure/figures/ReplaceModel.h"

#include "base/log.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace fm {

void ReplaceModel::StartAnimation() {
    eng::GameObject* original = originalModel.get();
    if (!original) {
        eng::log::warn("{}: ReplaceModel.originalModel is unset; nothing to replace", name());
        return;
    }
    // The template is optional; whichever branch runs, the original is hidden afterwards.
    if (const eng::GameObject* broken = destroyedModel.get()) {
        eng::Transform& at = original->transform();
        instanciatedDestroyedModel.reset(
            &world().instantiate(*broken, at.position(), at.rotation()));
    } else {
        eng::log::warn("{}: ReplaceModel.destroyedModel is unset; the model only hides", name());
    }
    original->setActive(false);
}

void ReplaceModel::reset() {
    // The copy must be destroyed before the reference is cleared, as no other handle to it is kept
    // here. With no copy, the original is still shown.
    if (eng::GameObject* copy = instanciatedDestroyedModel.get()) world().destroy(*copy);
    instanciatedDestroyedModel.reset();
    if (eng::GameObject* original = originalModel.get()) original->setActive(true);
}

void ReplaceModel::describe(eng::TypeInfo<ReplaceModel>& t) {
    t.base<AnimController>()
        .field("originalModel", &ReplaceModel::originalModel)
        .field("destroyedModel", &ReplaceModel::destroyedModel)
        .field("instanciatedDestroyedModel", &ReplaceModel::instanciatedDestroyedModel)
        .method("reset", &ReplaceModel::reset);
}

}  // namespace fm
