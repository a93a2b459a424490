// LevelParameters: the per-level settings the bow, the session, the countdown, moving objects
// and chests read, and the count of the level's targets.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class LevelParameters : public eng::Component {
public:
    int _levelId = 0;
    int m_timeInSeconds = 75;
    int m_maxArrow = 6;
    float m_timeScale = 1;
    int m_numberTargets = 0;
    bool CanSpawnTreasureChest = true;

    /// The current level's parameters, or nullptr outside level scenes (and once the level's
    /// scene is gone).
    static LevelParameters* instance(eng::World& world);

    /// Becomes the instance and counts the targets under the object tagged "TargetParent".
    void awake() override;

    int NumberOfTarget() const { return m_numberTargets; }
    /// The equipped quiver's level + 1, else 0.
    int GetBonusArrowCount();

    static void describe(eng::TypeInfo<LevelParameters>& t);
};

}  // namespace fm
