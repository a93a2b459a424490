// RopeManager: a rope of hinged segments (its direct children) that swings when hit and then
// stiffens where it hangs.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Each direct child of the rope's object is one segment, with a Rigidbody and a HingeJoint.
class RopeManager : public eng::Component {
public:
    /// Seconds between a hit and the stiffening.
    float timerToDestroy = 5;
    eng::SceneEvent OnHitEvent;

    /// Fires OnHitEvent now and stiffens the rope timerToDestroy seconds later.
    void DestroyRigidBodiesAfter();
    /// Removes every segment's joint and body, so the segments stay where they are.
    void DestroyRigidBodies();

    static void describe(eng::TypeInfo<RopeManager>& t);
};

}  // namespace fm
