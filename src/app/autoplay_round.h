// AutoplayRound: --autoplay --levels N: after each level result the run goes on through the
// interface as a player would (the result dialog, the main menu, the level selection) until N
// levels have ended, printing each result and, at chosen counts, the memory held. The dialog's
// next button when the next level is open, else a replay; the main menu after a stage's last
// level or a third try that opened nothing, and from there the next open level.
#pragma once

#include <string>
#include <vector>

namespace eng {
class World;
}

namespace fm {

class ScenesManager;

struct AutoplayRoundOptions {
    int levels = 0;  // the run ends when this many levels have ended
    /// Level counts after whose result a memory line is printed.
    std::vector<int> memoryAt;
};

/// Empty when `text` is a whole number of levels from 1 up, else what is wrong with it.
std::string levelCountProblem(const std::string& text);

/// The level the round goes to from the level selection after `lastLevel` (0 before any): the
/// first open one after it in the menu's order, else the registry's first (a new round); 0
/// when the registry is empty.
int nextLevelToPlay(const ScenesManager& scenes, int lastLevel);
/// Whether `level` ends its stage's page: every eighth level, and the registry's last.
bool endsStage(const ScenesManager& scenes, int level);

/// Installs the round as the run's level report (before the plain printed one).
void addAutoplayRound(eng::World& world, AutoplayRoundOptions options);

}  // namespace fm
