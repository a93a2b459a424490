// TimeObjectActivator: makes an object active or inactive a set time after the scene starts.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class GameObject;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class TimeObjectActivator : public eng::Component {
public:
    enum class ACTION { ACTIVATE = 0, DEACTIVATE = 1 };

    eng::Ref<eng::GameObject> target;
    /// Seconds after the scene's start.
    float delay = 0;
    ACTION action = ACTION::ACTIVATE;

    void start() override;
    static void describe(eng::TypeInfo<TimeObjectActivator>& t);
};

}  // namespace fm
