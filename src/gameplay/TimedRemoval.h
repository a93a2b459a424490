// TimedRemoval: removes its object a set time after it appears (impact effects, broken pieces).
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class TimedRemoval : public eng::Component {
public:
    float delay = 2;

    void start() override;
    static void describe(eng::TypeInfo<TimedRemoval>& t);
};

}  // namespace fm
