// ArrowHit: a zone collider of a target; an arrow touching it reports the zone's hit kind.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "gameplay/SimpleTarget.h"

namespace eng {
template <class T>
class TypeInfo;
class GameObject;
}  // namespace eng

namespace fm {

/// True for a flying arrow that still counts for hits (tagged "Arrow" or "ArrowFire").
bool isCountingArrow(const eng::GameObject& object);

class ArrowHit : public eng::Component {
public:
    HIT_TYPE hitType = HIT_TYPE::NORMAL;
    eng::Ref<SimpleTarget> simpleTarget;

    void onTriggerEnter(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& collision) override;
    void Hit();

    static void describe(eng::TypeInfo<ArrowHit>& t);
};

}  // namespace fm
