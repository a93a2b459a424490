// Spawn: makes a new enemy from its template at a fixed interval and gives it a patrol route.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class Spawn : public eng::Component {
public:
    eng::TemplateRef SpiderTemplate;
    eng::Ref<eng::Transform> spawnPoint;
    float frequence = 40;
    std::vector<eng::Ref<eng::Transform>> patrolWayPoints;

    /// The first enemy comes 1 s after the scene starts, then one every `frequence` s.
    void start() override;
    /// One enemy at the spawn point, on the spawner's route.
    void Spawner();

    static void describe(eng::TypeInfo<Spawn>& t);
};

}  // namespace fm
