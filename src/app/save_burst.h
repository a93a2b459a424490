// SaveBurst: progress raised and saved on every frame, for killing the program mid-save
// (--save-burst, used by scripts/crash-kill).
#pragma once

namespace eng {
class World;
}

namespace fm {

/// From the first frame on, every frame plays one level as a finished level would (targets hit,
/// stars, coins, experience, claimable achievements claimed, a first-time flag per level), each
/// change saved at once through the managers, then prints one JSON line with every value this
/// run saved that changed since the last line: {"frame":N,"saved":{"Coins":12,...}}. A line is
/// printed only after the saves it names have returned, so each one names committed values.
void addSaveBurst(eng::World& world);

}  // namespace fm
