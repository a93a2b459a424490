// A 20 m square floor with a wall across the middle, for agent and path tests.
#pragma once

#include <string>

namespace eng::test {

/// The wall runs along x from -5 to 5 at z = 0 (0.4 m thick, 2 m tall); `extra` adds objects.
inline std::string walledFloorScene(const std::string& extra = "") {
    return R"({"objects": [
      {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
       "components": {"NavWalkable": {"size": [20, 1, 20]}}},
      {"name": "Wall", "transform": {"position": [0, 1, 0]},
       "components": {"NavObstacle": {"size": [10, 2, 0.4]}}})" +
           extra + "]}";
}

}  // namespace eng::test
