// IncrementAchievment: advances an achievement family from a scene event or when its scene
// starts.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class IncrementAchievment : public eng::Component {
public:
    /// The id prefix of the family to advance.
    std::string achievment;
    bool incrementOnStart = false;

    void start() override;
    /// Advances every achievement whose id starts with `achievment` by 1, hidden ones too.
    void Increment();

    static void describe(eng::TypeInfo<IncrementAchievment>& t);
};

}  // namespace fm
