// DummyHitCounter: counts the hits a practice dummy takes and kills it at the last one.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class TrainingDummyController;

/// The targets on a dummy call CountHit from their hit events; the hit that reaches
/// hitsToDie kills the dummy, every earlier one makes it react.
class DummyHitCounter : public eng::Component {
public:
    int hitsToDie = 3;
    /// The object's own dummy when unset.
    eng::Ref<TrainingDummyController> dummy;
    int hits = 0;

    void start() override;
    void CountHit();

    static void describe(eng::TypeInfo<DummyHitCounter>& t);
};

}  // namespace fm
