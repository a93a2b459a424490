// DestroyIfNoDebugMode: removes its debug-only object when the game is not in debug mode.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class DestroyIfNoDebugMode : public eng::Component {
public:
    void start() override;
    static void describe(eng::TypeInfo<DestroyIfNoDebugMode>&) {}
};

}  // namespace fm
