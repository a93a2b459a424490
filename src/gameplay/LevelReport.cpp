#include "gameplay/LevelReport.h"

#include <fmt/format.h>

namespace fm {

std::string toJson(const LevelReport& r) {
    return fmt::format(
        "{{\"level\":{},\"stars\":{},\"points\":{},\"targets\":{},\"arrowsShot\":{},"
        "\"coinsGained\":{},\"xpGained\":{}}}",
        r.levelId, r.stars, r.points, r.targets, r.arrowsShot, r.coinsGained, r.xpGained);
}

}  // namespace fm
