// Translation: slides its object between two points, one leg per start, with the levers' ease.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_event.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// The first leg goes to `_pointA`, the next to `_pointB`, and so on. Each leg advances once
/// per physics step at `_speed` times the level's time scale; a second start while a leg
/// runs moves the object with both.
class Translation : public eng::Component {
public:
    enum ANIMATION { ONE_WAY = 0, ROUND_WAY = 1, LOOP = 2 };

    eng::Ref<eng::Transform> _pointA;
    eng::Ref<eng::Transform> _pointB;
    bool _autoStart = true;
    float _startDelay = 0;
    ANIMATION _loop = ONE_WAY;
    float _pause = 0;
    float _speed = 1;
    eng::SceneEvent _finishAnimEvent;
    eng::Vec3 _fromPos{0, 0, 0};
    eng::Vec3 _toPos{0, 0, 0};
    int _index = 0;

    /// With `_autoStart`, the first leg starts `_startDelay` seconds after the scene starts.
    void start() override;
    /// Starts one leg from where the object is toward the point `_index` names.
    void StartAnimation();

    static void describe(eng::TypeInfo<Translation>& t);

private:
    eng::Sequence Leg();
};

}  // namespace fm
