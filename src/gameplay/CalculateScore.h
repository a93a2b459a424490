// CalculateScore: the star rule of a finished level.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class CalculateScore : public eng::Component {
public:
    enum class LEVEL_TYPE { ARROW_COUNT = 0, TIMED = 1, TARGETS_COUNT = 2 };

    LEVEL_TYPE type = LEVEL_TYPE::ARROW_COUNT;
    /// Extra arrows counted against the player.
    int margeAccepted = 0;

    /// 0 to 3 stars. Only arrow-count levels with every target hit earn stars: 3 when no more
    /// arrows than targets were shot, 2 with one more, 1 beyond that.
    int Calculate(int arrowsShotCount, int targetsNumber, int points) const;

    static void describe(eng::TypeInfo<CalculateScore>& t);
};

}  // namespace fm
