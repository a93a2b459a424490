// ExplosionForce: one push outward, a frame after its scene starts, on every body near it.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Bodies within kRadius get an impulse of `explosionForce` scaled down linearly with their
/// distance, to nothing at the edge; static colliders are left alone.
class ExplosionForce : public eng::Component {
public:
    static constexpr float kRadius = 10;
    /// Lowers the centre of the push so bodies also lift a little.
    static constexpr float kUpwardsModifier = 1;

    float explosionForce = 4;

    /// Waits one frame (so pieces placed with it exist in physics), then pushes.
    void start() override;

    static void describe(eng::TypeInfo<ExplosionForce>& t);

private:
    eng::Sequence Explode();
};

}  // namespace fm
