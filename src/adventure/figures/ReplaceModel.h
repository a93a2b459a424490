// ReplaceModel: swaps an intact model for a broken copy made from a template, and back.
#pragma once

#include "adventure/motion/AnimController.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

namespace fm {

/// Shows either the intact model or the broken copy it made; it owns that copy.
class ReplaceModel : public AnimController {
public:
    eng::Ref<eng::GameObject> originalModel;
    eng::TemplateRef destroyedModel;
    /// The copy made by the last start, or none.
    eng::Ref<eng::GameObject> instanciatedDestroyedModel;

    /// Places a broken copy where the intact model stands and hides the intact model.
    void StartAnimation() override;
    /// Does nothing: only reset() brings the intact model back.
    void StopAnimation() override {}
    /// Removes the broken copy, when there is one, and shows the intact model again.
    void reset();

    static void describe(eng::TypeInfo<ReplaceModel>& t);
};

}  // namespace fm
