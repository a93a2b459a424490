// MotionEase: the ease and the time scale the adventure movers share.
#pragma once

namespace eng {
class World;
class SceneEvent;
}  // namespace eng

namespace fm {

/// h(t) = t² × (3 − 2t), with t clamped to [0, 1]: slow at both ends, the levers' ease.
float smoothstep01(float t);

/// The level's time scale (LevelParameters m_timeScale); 1 outside a level.
float levelTimeScale(eng::World& world);

/// What a two-state mover does when a leg ends, by its loop mode and the index it had.
enum class LegEnd { Finish, Continue };
/// ONE_WAY (0) finishes; ROUND_WAY (1) finishes once the way back (index 1) is done; LOOP (2)
/// never finishes. Any other mode reads as ONE_WAY.
LegEnd legEndFor(int loopMode, int finishedIndex);

/// A leg's ease parameter after this fixed step at `speed` legs a second, under the time scale.
float legAdvance(eng::World& world, float t, float speed);
/// Ends a two-state mover's leg: turns `index` to the other way and tells whether the motion goes
/// on; when it does not, `finished` is told.
bool legGoesOn(int loopMode, int& index, eng::SceneEvent& finished);

}  // namespace fm
