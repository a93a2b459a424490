// CollectableFind: a hidden collectable placed in a level, collected from a scene event.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Goes through the run's collectables manager, so a level's own copy of the managers (which
/// removes itself when the run already has one) is never the one told.
class CollectableFind : public eng::Component {
public:
    /// The collectable's id in CollectionableObjectsManager.
    std::string collectableId;

    /// Collects it once per level visit: an arrow grazing it twice counts once.
    void Collect();

    static void describe(eng::TypeInfo<CollectableFind>& t);

private:
    bool collected_ = false;
};

}  // namespace fm
