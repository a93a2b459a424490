// AlmostHit: a ring collider around a target that only shows "Almost!" for each arrow.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/templates.h"
#include "gameplay/ArrowHit.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class AlmostHit : public eng::Component {
public:
    eng::TemplateRef m_ImpactEffect;
    /// Channels 0 to 255, as the scenes give them.
    eng::Vec4 m_textColor{255, 255, 255, 255};

    void onTriggerEnter(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& collision) override;
    void Hit();

    static void describe(eng::TypeInfo<AlmostHit>& t);

private:
    ArrowMemory seen_;
};

}  // namespace fm
