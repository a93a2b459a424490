// HingeJoint: links its object's body to another body (or to the world) so that they only
// turn about one shared axis through a shared anchor point.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

/// Needs a Rigidbody on its own object. The anchor and axis are in this object's space; the
/// connected body's anchor is where that point sits when the joint is made. Removing or
/// disabling the joint frees the bodies.
class HingeJoint : public Component {
public:
    ~HingeJoint() override;
    static void describe(TypeInfo<HingeJoint>& t);

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0, 0, 0};
    Vec3 axis{1, 0, 0};

    /// True while the joint holds the bodies together.
    bool isLinked() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    int slot_ = -1;
};

}  // namespace eng
