// ArrowHit: a zone collider of a target; an arrow touching it reports the zone's hit kind.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "gameplay/SimpleTarget.h"

#include <array>

namespace eng {
template <class T>
class TypeInfo;
class GameObject;
}  // namespace eng

namespace fm {

/// True for a flying arrow that still counts for hits (tagged "Arrow" or "ArrowFire").
bool isCountingArrow(const eng::GameObject& object);

/// Remembers the last few arrows a zone reacted to: an arrow's body carries several colliders,
/// and each of them touching the zone is reported, but one arrow is one hit.
class ArrowMemory {
public:
    /// True the first time this arrow is seen (counting arrows only).
    bool isNewArrow(eng::GameObject* object);

private:
    std::array<eng::Ref<eng::GameObject>, 8> recent_;
    std::size_t next_ = 0;
};

class ArrowHit : public eng::Component {
public:
    HIT_TYPE hitType = HIT_TYPE::NORMAL;
    eng::Ref<SimpleTarget> simpleTarget;

    void onTriggerEnter(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& collision) override;
    void Hit();

    static void describe(eng::TypeInfo<ArrowHit>& t);

private:
    ArrowMemory seen_;
};

}  // namespace fm
