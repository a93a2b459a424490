// CheckCanSpawnChest: removes its object when it is created in a level that allows no chests.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Put on a chest generator or a chest, so it never acts in such a level; outside a level
/// (no LevelParameters) the object stays.
class CheckCanSpawnChest : public eng::Component {
public:
    void awake() override;

    static void describe(eng::TypeInfo<CheckCanSpawnChest>&) {}
};

}  // namespace fm
