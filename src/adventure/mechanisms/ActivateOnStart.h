// ActivateOnStart: makes an object active when the scene starts.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class GameObject;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ActivateOnStart : public eng::Component {
public:
    eng::Ref<eng::GameObject> objectToActivate;

    void start() override;
    static void describe(eng::TypeInfo<ActivateOnStart>& t);
};

}  // namespace fm
