// HitManager: invokes a scene event when something hits its object hard enough.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class HitManager : public eng::Component {
public:
    float forceToDestroy = 15;
    eng::SceneEvent OnPlayerProceedForward;
    bool _hasTriggeredOnce = false;

    /// Fires on every collision whose relative speed reaches forceToDestroy.
    void onCollisionEnter(const eng::Collision& collision) override;
    static void describe(eng::TypeInfo<HitManager>& t);
};

}  // namespace fm
