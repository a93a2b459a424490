// GameStage: a group of levels shown as one page of the level menu; not saved.
#pragma once

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

struct GameStage {
    static constexpr int LevelsPerStage = 8;

    std::string stageName;
    /// The global score needed to enter the stage.
    int starsNeededToUnlock = 0;
    bool isUnlockable = false;

    static void describe(eng::TypeInfo<GameStage>& t);
};

}  // namespace fm
