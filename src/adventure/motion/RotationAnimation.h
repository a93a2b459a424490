// RotationAnimation: turns its object between two orientations, one leg per start, with the
// levers' ease.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// The first leg turns to `_toRot`, the next to `_fromRot`, and so on (local Euler degrees).
/// Each leg advances once per physics step at `_speed` times the level's time scale.
class RotationAnimation : public eng::Component {
public:
    enum ANIMATION { ONE_WAY = 0, ROUND_WAY = 1, LOOP = 2 };

    eng::Vec3 _fromRot{0, 0, 0};
    eng::Vec3 _toRot{0, 0, 0};
    bool _autoStart = true;
    float _startDelay = 0;
    ANIMATION _loop = ONE_WAY;
    float _pause = 0;
    float _speed = 1;
    eng::SceneEvent _finishAnimEvent;
    eng::Quat _fromQuat{1, 0, 0, 0};
    eng::Quat _toQuat{1, 0, 0, 0};
    int _index = 0;

    /// With `_autoStart`, the first leg starts `_startDelay` seconds after the scene starts.
    void start() override;
    /// Starts one leg from the current local rotation toward the one `_index` names.
    void StartAnimation();

    static void describe(eng::TypeInfo<RotationAnimation>& t);

private:
    eng::Sequence Leg();
};

}  // namespace fm
