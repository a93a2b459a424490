/*
 * Rates a finished level by comparing the arrows shot, plus a fixed margin, with the number of
 * targets.
 */
#include "gameplay/CalculateScore.h"

#include "engine/scene/reflection.h"

namespace fm {

int CalculateScore::Calculate(int arrowsShotCount, int targetsNumber, int points) const {
    if (type != LEVEL_TYPE::ARROW_COUNT || points < targetsNumber) return 0;
    // With 5 targets, 5 arrows and a margin of 1, shots is 6, which gives 2 stars.
    int shots = arrowsShotCount + margeAccepted;
    if (shots <= targetsNumber) return 3;
    if (shots == targetsNumber + 1) return 2;
    return 1;
}

void CalculateScore::describe(eng::TypeInfo<CalculateScore>& t) {
    t.field("type", &CalculateScore::type, {"ARROW_COUNT", "TIMED", "TARGETS_COUNT"})
        .field("margeAccepted", &CalculateScore::margeAccepted);
}

}  // namespace fm
