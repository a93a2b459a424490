// DesactiveOnStart: makes its own object inactive when the scene starts (an object that is
// visible while the scene is edited but not in play).
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class DesactiveOnStart : public eng::Component {
public:
    void start() override;
    static void describe(eng::TypeInfo<DesactiveOnStart>&) {}
};

}  // namespace fm
