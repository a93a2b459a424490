// UnlockAllLevels: a test-menu button that unlocks every level of the registry.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class UnlockAllLevels : public eng::Component {
public:
    /// ScenesManager.UnlockLevel for every level, in registry order.
    void UnlockAll();

    static void describe(eng::TypeInfo<UnlockAllLevels>& t);
};

}  // namespace fm
