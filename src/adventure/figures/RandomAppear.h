// RandomAppear: hides a set of targets and reveals them one at a time in random order.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// The hidden targets still count toward the level's total: the level counts inactive ones.
/// Each reveal after the first comes from a scene event, typically the previous target's hit.
class RandomAppear : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> targets;
    float firstDelay = 2;
    /// Targets not yet revealed.
    std::vector<eng::Ref<eng::GameObject>> remainingTargets;

    /// Hides every target and reveals the first after firstDelay.
    void awake() override;

    /// Shows one of the hidden targets, picked uniformly; nothing once all are shown.
    void RevealNext();

    static void describe(eng::TypeInfo<RandomAppear>& t);
};

}  // namespace fm
