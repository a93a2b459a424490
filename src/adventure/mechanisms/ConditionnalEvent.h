// ConditionnalEvent: fires its scene event once every one of its conditions has been met, in
// order or in any order.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

#include <vector>

namespace eng {
class FieldOps;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ConditionnalEvent : public eng::Component {
public:
    /// The conditions as the scene lists them: a JSON array of booleans.
    struct Conditions {
        std::vector<bool> values;
        static const eng::FieldOps& fieldOps();
    };

    Conditions conditions;
    /// When set, a condition counts only once every condition before it is met.
    bool chronological = true;
    bool OnlyOnce = false;
    eng::SceneEvent OnProceedEvent;
    bool _hasTriggeredOnce = false;

    /// Meets condition `i` (an index outside the list is ignored); the last one met fires.
    void EnableCondition(int i);
    void Execute();
    bool allMet() const;

    static void describe(eng::TypeInfo<ConditionnalEvent>& t);
};

}  // namespace fm
