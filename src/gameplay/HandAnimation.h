// HandAnimation: the tutorial hand that slides in, swings from side to side and leaves.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class MoveAnimator;
class RectTransform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class HandAnimation : public eng::Component {
public:
    int _amplitude = 0;
    float _speed = 1;
    int animationCount = 5;
    eng::Ref<eng::RectTransform> _transform;
    eng::Ref<eng::MoveAnimator> _anim;
    float t = 0.5f;
    eng::Vec3 destination{0, 0, 0};
    eng::Vec3 originalPosition{0, 0, 0};

    /// A half swing, then five full swings; it starts leaving at the fourth.
    void start() override;

    static void describe(eng::TypeInfo<HandAnimation>& t);

private:
    eng::Sequence Animation();
};

}  // namespace fm
